#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace kalvix::testing {

// While it lives, no file may grow past `bytes` (a write past it fails with
// EFBIG, "File too large", rather than raising SIGXFSZ): a full disk that
// binds root too.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::size_t bytes) : handler_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds.
    bool set() const { return set_; }

  private:
    rlimit old_{};
    void (*handler_)(int);
    bool set_ = false;
};

}  // namespace kalvix::testing
