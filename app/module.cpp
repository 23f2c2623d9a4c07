// The entry of libvantrel.so: it attaches when loaded, detaches when unloaded, and exports DoVantrel.

#include <exception>
#include <memory>

#include "app/report/report_window.h"
#include "app/session/session.h"
#include "platform/host_contract.h"

namespace vantrel {
namespace {

/// An error must not unwind through the loader, so it is kept for DoVantrel to hand back.
class TAttachment {
 public:
  TAttachment() noexcept {
    try {
      AttachSession();
    } catch (...) {
      FError = std::current_exception();
    }
  }
  TAttachment(const TAttachment&) = delete;
  TAttachment& operator=(const TAttachment&) = delete;
  ~TAttachment() { DetachSession(); }

  void Require() const {
    if (FError) std::rethrow_exception(FError);
  }

 private:
  std::exception_ptr FError;
};

const TAttachment kAttachment;

}  // namespace

QWidget* DoVantrel(const char* /*reserved*/, const char* menuType, std::string* errMsg) {
  if (errMsg) errMsg->clear();
  try {
    kAttachment.Require();
    auto window = std::make_unique<TfrmVantrel>(menuType ? menuType : "");
    return window.release();
  } catch (const std::exception& error) {
    if (errMsg) *errMsg = error.what();
    return nullptr;
  }
}

}  // namespace vantrel
