#include "platform/ui/paint_manager.h"

#include "platform/base/logging.h"
#include "platform/ui/zip_memory_reader.h"

namespace {

// Marker name of an archive held in memory.
constexpr char kMemoryZipName[] = "[memory]";

struct ResourceSettings {
  std::recursive_mutex lock;
  HINSTANCE instance = nullptr;
  int type = CPaintManagerUI::kResourceFile;
  std::string path;
  std::string zip_name;
  std::string zip_password;
  unzFile zip = nullptr;
  uint64_t zip_size = 0;
};

// Never destroyed: code running at exit may still ask.
ResourceSettings& Settings() {
  static ResourceSettings* settings = new ResourceSettings;
  return *settings;
}

void CloseZip(ResourceSettings& settings) {
  if (settings.zip)
    unzClose(settings.zip);
  settings.zip = nullptr;
  settings.zip_size = 0;
  settings.zip_name.clear();
  settings.zip_password.clear();
}

}  // namespace

void CPaintManagerUI::SetInstance(HINSTANCE instance) {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  settings.instance = instance;
}

HINSTANCE CPaintManagerUI::GetInstance() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.instance;
}

HINSTANCE CPaintManagerUI::GetResourceDll() {
  return GetInstance();
}

void CPaintManagerUI::SetResourceType(int type) {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  settings.type = type;
}

int CPaintManagerUI::GetResourceType() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.type;
}

void CPaintManagerUI::SetResourcePath(const std::string& path) {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  settings.path = path;
  if (!settings.path.empty() && settings.path.back() != '/')
    settings.path += '/';
}

std::string CPaintManagerUI::GetResourcePath() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.path;
}

bool CPaintManagerUI::SetResourceZip(const void* data, unsigned size,
                                     const std::string& password) {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  CloseZip(settings);
  unzFile zip = ui::OpenZipFromMemory(data, size);
  if (!zip) {
    LOG(WARNING) << "resource archive in memory (" << size
                 << " bytes) is not a readable zip archive";
    return false;
  }
  settings.zip = zip;
  settings.zip_size = size;
  settings.zip_name = kMemoryZipName;
  settings.zip_password = password;
  return true;
}

void CPaintManagerUI::SetResourceZip(const std::string& zip_file_name,
                                     const std::string& password) {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  CloseZip(settings);
  settings.zip_name = zip_file_name;
  settings.zip_password = password;
}

std::string CPaintManagerUI::GetResourceZip() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.zip_name;
}

std::string CPaintManagerUI::GetResourceZipPwd() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.zip_password;
}

bool CPaintManagerUI::IsCachedResourceZip() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.zip != nullptr;
}

unzFile CPaintManagerUI::GetResourceZipHandle() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.zip;
}

uint64_t CPaintManagerUI::GetResourceZipSize() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  return settings.zip_size;
}

std::unique_lock<std::recursive_mutex> CPaintManagerUI::LockResourceZip() {
  return std::unique_lock<std::recursive_mutex>(Settings().lock);
}

void CPaintManagerUI::Term() {
  ResourceSettings& settings = Settings();
  std::lock_guard<std::recursive_mutex> hold(settings.lock);
  CloseZip(settings);
}
