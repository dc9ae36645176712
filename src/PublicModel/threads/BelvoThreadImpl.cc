#include "PublicModel/threads/BelvoThreadImpl.h"

#include "PublicModel/threads/ThreadGlobals.h"
#include "platform/base/logging.h"

BelvoThreadImpl::BelvoThreadImpl(ID identifier)
    : cr_base::Thread(GetThreadName(identifier)), identifier_(identifier) {
  Register();
}

BelvoThreadImpl::BelvoThreadImpl(ID identifier,
                                 cr_base::MessageLoop* message_loop)
    : cr_base::Thread(message_loop->thread_name()), identifier_(identifier) {
  set_message_loop(message_loop);
  Register();
}

BelvoThreadImpl::~BelvoThreadImpl() {
  // The thread must be gone before the entry is cleared, and before this
  // object's parts are, since the thread calls back into them.
  Stop();
  Unregister();
}

void BelvoThreadImpl::Init() {}

void BelvoThreadImpl::Run(cr_base::MessageLoop* message_loop) {
  cr_base::Thread::Run(message_loop);
}

void BelvoThreadImpl::CleanUp() {
  // Posting may find the table before anything else did.
  ThreadGlobals::Get();
}

void BelvoThreadImpl::Register() {
  DCHECK(identifier_ >= 0 && identifier_ < ID_COUNT);
  if (identifier_ < 0 || identifier_ >= ID_COUNT)
    return;
  ThreadGlobals& globals = ThreadGlobals::Get();
  cr_base::AutoLock lock(globals.lock);
  DCHECK(globals.threads[identifier_] == NULL);
  globals.threads[identifier_].store(this, std::memory_order_release);
}

void BelvoThreadImpl::Unregister() {
  if (identifier_ < 0 || identifier_ >= ID_COUNT)
    return;
  ThreadGlobals& globals = ThreadGlobals::Get();
  cr_base::AutoLock lock(globals.lock);
  if (globals.threads[identifier_].load(std::memory_order_relaxed) == this)
    globals.threads[identifier_].store(nullptr, std::memory_order_release);
}
