#ifndef PUBLICMODEL_THREADS_BELVOTHREADIMPL_H_
#define PUBLICMODEL_THREADS_BELVOTHREADIMPL_H_

#include <string>

#include "PublicModel/threads/BelvoThread.h"
#include "platform/base/message_loop.h"
#include "platform/base/thread.h"

// The thread object behind one identifier of the thread table. It registers
// itself on construction and removes itself once its thread has stopped.
class BelvoThreadImpl : public BelvoThread, public cr_base::Thread {
 public:
  // A thread of its own, started later with StartWithOptions; named after
  // the identifier's entry of the name table.
  explicit BelvoThreadImpl(ID identifier);
  // Wraps the loop already running on the calling thread; starts nothing.
  BelvoThreadImpl(ID identifier, cr_base::MessageLoop* message_loop);
  ~BelvoThreadImpl() override;

  ID identifier() const { return identifier_; }

 protected:
  void Init() override;
  void Run(cr_base::MessageLoop* message_loop) override;
  void CleanUp() override;

 private:
  void Register();
  void Unregister();

  ID identifier_;
};

#endif  // PUBLICMODEL_THREADS_BELVOTHREADIMPL_H_
