/*
 * Runs curl transfers on a worker thread and brings their progress and results back through the
 * scheduler. get() makes two halves: a Listener with the callbacks, owned by the HttpRequest, and
 * a Transfer, which the worker drives and which knows the Listener only weakly. Dropping the
 * request destroys the Listener, which flags the Transfer as cancelled and wakes the worker. The
 * mutex guards the queue, the multi handle's pointer and the ended flags; other figures that cross
 * threads are atomic.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/time/Scheduler.h"

namespace nimbo {
namespace {

// Applied to redirects as well as to the first address, so a server cannot lead a request to a
// local file.
constexpr const char* kSchemes = "http,https";
constexpr long kMaxRedirects = 5;
constexpr long kStalledBelowBytesPerSecond = 64;

/// Loopback, and whatever else the user's environment keeps away from the proxy.
std::string hostsWithoutProxy() {
  // Setting CURLOPT_NOPROXY makes curl ignore the environment's own list, so that list is appended
  // here.
  std::string hosts = "localhost,127.0.0.1,::1";
  const char* own = std::getenv("no_proxy");
  if (!own) own = std::getenv("NO_PROXY");
  if (!own) return hosts;
  // curl understands the asterisk only when it is the whole list, so it is not joined to the other
  // hosts.
  return std::string_view(own) == "*" ? own : hosts + "," + own;
}

}  // namespace

/// The game thread's side of a request. The worker only ever holds it weakly and never locks it.
struct HttpRequest::Listener {
  HttpClient::Done done;
  HttpClient::Progress progress;
  std::function<void()> cancel;

  // Runs when the last copy of the HttpRequest goes, also after a finished transfer, where the
  // flag no longer matters.
  ~Listener() { cancel(); }
};

/// The worker's side of a request.
struct HttpClient::Transfer : std::enable_shared_from_this<Transfer> {
  Transfer(Scheduler& gameThread, std::string address, HttpLimits bounds)
      : scheduler(gameThread), url(std::move(address)), limits(bounds) {}

  Scheduler& scheduler;
  const std::string url;
  const HttpLimits limits;
  std::weak_ptr<HttpRequest::Listener> listener;
  CURL* easy = nullptr;
  std::string body;
  std::atomic<bool> cancelled = false;
  std::atomic<bool> progressPosted = false;
  std::atomic<std::size_t> received = 0;
  std::atomic<std::size_t> total = 0;
  bool ended = false;  ///< Guarded by the worker's mutex.

  void configure(const std::string& withoutProxy) {
    const long patience = limits.patience.count();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, withoutProxy.c_str());
    // A status of 400 or more ends the transfer without its body; postResult() then reports the
    // status instead of curl's text.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Refuses a response by its declared length. receive() counts the bytes of one that declares
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, patience);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, patience);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kStalledBelowBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(limits.lifetime.count()));
    // Keeps curl from using signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Otherwise ending a transfer waits for its name look-up, which can take half a minute.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  }

  static std::size_t receive(char* data, std::size_t /*one*/, std::size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // The body never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and 90
    // bytes held, a chunk of 11 ends the transfer with CURLE_WRITE_ERROR.
    if (size > transfer.limits.maxBytes - transfer.body.size()) return CURL_WRITEFUNC_ERROR;
    transfer.body.append(data, size);
    transfer.postProgress();
    return size;
  }

  /// At most one report waits on the game thread, and it tells the latest figures.
  void postProgress() {
    curl_off_t length = 0;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl gives -1 for an unknown length, which becomes 0.
    total = static_cast<std::size_t>(std::max<curl_off_t>(length, 0));
    received = body.size();
    // The figures are stored before this test, so a report already waiting will read them.
    if (progressPosted.exchange(true)) return;
    scheduler.post([self = shared_from_this()] {
      // Cleared before the figures are read. The other way round, an update arriving in between
      // could go unreported.
      self->progressPosted = false;
      const auto heard = self->listener.lock();
      if (heard && heard->progress) heard->progress(self->received, self->total);
    });
  }

  void postResult(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResult result{.status = static_cast<int>(status)};
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "the response is too large";
    } else if (code != CURLE_OK && code != CURLE_HTTP_RETURNED_ERROR) {
      result.error = curl_easy_strerror(code);
    } else if (status / 100 != 2) {
      result.error = "HTTP status " + std::to_string(status);
    } else {
      result.body = std::move(body);
    }
    // The Listener's cancel function keeps the Transfer alive as long as the caller holds the
    // request, so the buffer is freed now.
    std::string().swap(body);
    // Carries the weak listener rather than the Transfer; if the request is dropped before this
    // runs, done is not called.
    scheduler.post([listener = listener, result = std::move(result)]() mutable {
      if (const auto heard = listener.lock()) heard->done(std::move(result));
    });
  }
};

class HttpClient::Worker {
 public:
  explicit Worker(Scheduler& scheduler) : scheduler_(scheduler), thread_([this] { run(); }) {}

  ~Worker() {
    // Set before waking, so the worker sees it when its poll returns. The join must precede the
    // cleanup, as the worker uses the multi handle to its end.
    stopping_ = true;
    wake();
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  Scheduler& scheduler() const { return scheduler_; }

  void add(const std::shared_ptr<Transfer>& transfer) {
    {
      const std::scoped_lock lock(mutex_);
      queued_.push_back(transfer);
    }
    unawaited_.push_back(transfer);
    // Nobody awaits requests in a real window.
    if (unawaited_.size() > kMaxUnawaited) unawaited_.erase(unawaited_.begin());
    // wake() locks the same mutex, so the lock above has to be released by now.
    wake();
  }

  void wake() {
    const std::scoped_lock lock(mutex_);
    // curl allows this call from another thread. Before the worker has made the handle there is
    // nothing to wake, and its first pass finds the queue anyway.
    if (multi_) curl_multi_wakeup(multi_);
  }

  bool awaitNew(std::chrono::milliseconds limit) {
    // Emptied first, so the next call waits only for later requests. With none, the wait below
    // ends at once and the result is false; after a timeout it is still true.
    const auto awaited = std::exchange(unawaited_, {});
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, limit, [&] {
      return std::ranges::all_of(awaited, [](const auto& transfer) { return transfer->ended; });
    });
    return !awaited.empty();
  }

 private:
  static constexpr std::size_t kMaxUnawaited = 64;

  void run() {
    // Setting up TLS takes a while, so it is done here and not on the way to the first picture.
    [[maybe_unused]] static const CURLcode kInitialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    {
      const std::scoped_lock lock(mutex_);
      multi_ = curl_multi_init();
    }
    while (!stopping_) {
      startQueued();
      // Comes after startQueued(), so a request dropped while queued is removed before curl does
      // any work for it.
      endWhere([](const Transfer& transfer) { return transfer.cancelled.load(); });
      int count = 0;
      curl_multi_perform(multi_, &count);
      while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        CURL* const finished = message->easy_handle;
        // Copied out because removing the handle from multi_ invalidates the message.
        const CURLcode code = message->data.result;
        endWhere([&](Transfer& transfer) {
          // The result is posted before endWhere() sets ended, so awaitNew() returns only once it
          // is on the scheduler.
          if (transfer.easy == finished) transfer.postResult(code);
          return transfer.easy == finished;
        });
      }
      // A wake-up sent just before the poll makes it return immediately, so none is lost and an
      // idle worker can sleep without a practical limit.
      curl_multi_poll(multi_, nullptr, 0, running_.empty() ? std::numeric_limits<int>::max() : 1000, nullptr);
    }
    // Transfers cut off by the shutdown get no result.
    endWhere([](const Transfer&) { return true; });
  }

  void startQueued() {
    const std::scoped_lock lock(mutex_);
    for (auto& transfer : std::exchange(queued_, {})) {
      transfer->easy = curl_easy_init();
      transfer->configure(withoutProxy_);
      curl_multi_add_handle(multi_, transfer->easy);
      running_.push_back(std::move(transfer));
    }
  }

  template <typename Predicate>
  void endWhere(Predicate isOver) {
    std::erase_if(running_, [&](const auto& transfer) {
      if (!isOver(*transfer)) return false;
      curl_multi_remove_handle(multi_, transfer->easy);
      curl_easy_cleanup(transfer->easy);
      const std::scoped_lock lock(mutex_);
      transfer->ended = true;
      ended_.notify_all();
      return true;
    });
  }

  Scheduler& scheduler_;
  const std::string withoutProxy_ = hostsWithoutProxy();
  std::vector<std::shared_ptr<Transfer>> unawaited_;  ///< The game thread's alone.
  std::vector<std::shared_ptr<Transfer>> running_;    ///< The worker's alone.
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::shared_ptr<Transfer>> queued_;
  CURLM* multi_ = nullptr;
  std::atomic<bool> stopping_ = false;
  // Declared last, so every member that run() uses exists before the thread starts.
  std::thread thread_;
};

HttpClient::HttpClient(Scheduler& scheduler) : worker_(std::make_shared<Worker>(scheduler)) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::get(std::string url, Done done, Progress progress, HttpLimits limits) {
  const auto transfer = std::make_shared<Transfer>(worker_->scheduler(), std::move(url), limits);
  HttpRequest request;
  request.listener_ = std::make_shared<HttpRequest::Listener>();
  request.listener_->done = std::move(done);
  request.listener_->progress = std::move(progress);
  // Held weakly, so a request that outlives the client does not keep the worker thread running.
  request.listener_->cancel = [transfer, worker = std::weak_ptr(worker_)] {
    transfer->cancelled = true;
    if (const auto alive = worker.lock()) alive->wake();
  };
  // Must be set before add(), which hands the transfer to the other thread.
  transfer->listener = request.listener_;
  worker_->add(transfer);
  return request;
}

bool HttpClient::awaitNewRequests(std::chrono::milliseconds limit) { return worker_->awaitNew(limit); }

}  // namespace nimbo
