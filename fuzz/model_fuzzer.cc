// Parses arbitrary bytes as the settings schema and as a service error reply,
// then writes the schema back out: nothing may crash, leak or misbehave.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/EditPALModel.h"
#include "model/ErrorCommon.h"
#include "platform/base/json/json_writer.h"
#include "platform/base/logging.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::SetMinLogLevel(logging::LOG_FATAL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;

  EditPALModel model;
  if (model.Parse(text, &error)) {
    std::string written;
    cr_base::JSONWriter::Write(*model.ToValue(), &written);
  }

  ErrorCommon reply;
  reply.Parse(text, &error);
  return 0;
}
