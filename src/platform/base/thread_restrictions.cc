/*
 * Keeps one thread_local flag per restriction; the Set and Disallow calls change it and the Assert
 * calls check it with DCHECK, so each thread sees and changes only its own flags.
 */
#include "platform/base/thread_restrictions.h"

#include "platform/base/logging.h"

namespace cr_base {

namespace {

// Each flag starts true on every new thread.
thread_local bool t_io_allowed = true;
thread_local bool t_wait_allowed = true;
thread_local bool t_singleton_allowed = true;

}  // namespace

bool ThreadRestrictions::SetIOAllowed(bool allowed) {
  // Returning the old value lets a scoped object such as ScopedAllowIO put it back.
  bool previous = t_io_allowed;
  t_io_allowed = allowed;
  return previous;
}

void ThreadRestrictions::AssertIOAllowed() {
  DCHECK(t_io_allowed) << "blocking I/O on a thread that disallows it";
}

void ThreadRestrictions::DisallowWaiting() {
  t_wait_allowed = false;
}

void ThreadRestrictions::AssertWaitAllowed() {
  DCHECK(t_wait_allowed) << "waiting on a thread that disallows it";
}

bool ThreadRestrictions::SetSingletonAllowed(bool allowed) {
  bool previous = t_singleton_allowed;
  t_singleton_allowed = allowed;
  return previous;
}

void ThreadRestrictions::AssertSingletonAllowed() {
  DCHECK(t_singleton_allowed) << "create-once object used on a thread that disallows it";
}

}  // namespace cr_base
