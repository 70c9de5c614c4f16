/*
 * Runs one blocking libcurl transfer per call and turns every outcome into either the body or a
 * reason. Get and Post both go through Perform, which checks the URL, sets up a fresh easy handle,
 * runs it and then sorts the result. While the transfer runs, libcurl calls WriteBody and
 * CheckStop, which share the Transfer on Perform's stack: one collects the body under the size
 * limit, the other watches for a stop request.
 */
#include "engine/platform/HttpFetch.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

namespace Engine {
namespace {

// Fetches may start on several threads at once, and call_once makes the later ones wait until the
// global setup is complete.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// Gives null for text libcurl cannot parse. With no flags set, a bare host name without a scheme
// is refused too, not guessed at.
UrlHandle ParseUrl(const std::string& url) {
    UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return nullptr;
    return handle;
}

// A part the URL does not have reads as an empty string. libcurl allocates the text, so CurlString
// frees it after the copy.
std::string Part(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, 0) != CURLUE_OK)
        return {};
    CurlString text(raw);
    return text ? std::string(text.get()) : std::string();
}

// State shared between Perform and the two callbacks, which receive it as their user pointer.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::stop_token stop;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The body never grows past maxBytes, so the subtraction cannot wrap. With a limit of 1000 and
    // 900 bytes held, a chunk of 100 fits and one of 101 ends the transfer.
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;  // anything but `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform
// reports as cancelled.
int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

}  // namespace

std::string HttpFetch::Redact(std::string_view url) {
    UrlHandle handle = ParseUrl(std::string(url));
    if (!handle)
        return "(unreadable URL)";
    // Setting a part to null removes it, so the URL read back below is rebuilt from what remains.
    for (CURLUPart part :
         {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT})
        curl_url_set(handle.get(), part, nullptr, 0);
    std::string redacted = Part(handle.get(), CURLUPART_URL);
    return redacted.empty() ? "(unreadable URL)" : redacted;
}

namespace {

struct PostBody {
    std::string_view body;
    std::string_view contentType;
};

// A null post means GET. Failures carry the redacted URL, never the one passed in.
Result<std::string> Perform(std::string_view urlText, const HttpFetchSettings& settings, std::stop_token stop,
                            const PostBody* post) {
    InitialiseCurlOnce();
    const std::string url(urlText);
    const std::string shown = HttpFetch::Redact(url);

    UrlHandle parsed = ParseUrl(url);
    if (!parsed)
        return Result<std::string>::Failure(fmt::format("{0}: not a URL", shown));
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return Result<std::string>::Failure(fmt::format("{0}: only http and https URLs are fetched", shown));

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        return Result<std::string>::Failure(fmt::format("{0}: cannot start a transfer", shown));

    Transfer transfer;
    transfer.maxBytes = settings.maxBytes;
    transfer.stop = std::move(stop);
    // libcurl keeps pointers to this buffer and to transfer, so both must stay in place until
    // curl_easy_perform returns.
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Following a redirect must not downgrade an https fetch to plain http.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, post == nullptr ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, settings.timeoutMs);
    // Refuses an answer whose announced length is already too large. WriteBody still has to count,
    // since a length may be missing or may describe the compressed size.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM tricks: we run on worker threads
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Varnel");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // The progress callback, and with it cancellation, only runs while NOPROGRESS is 0.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckStop);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    struct SlistDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    // Declared outside the if because libcurl does not copy the list and reads it during the
    // transfer.
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    if (post != nullptr) {
        const std::string contentType = "Content-Type: " + std::string(post->contentType);
        curl_slist* list = curl_slist_append(nullptr, contentType.c_str());
        // The body goes at once: no second round trip waiting for "100 Continue".
        if (curl_slist* more = list != nullptr ? curl_slist_append(list, "Expect:") : nullptr)
            list = more;
        headers.reset(list);
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The body is not copied either, so the caller's bytes must outlive the transfer. The
        // explicit size below lets it hold zero bytes and lack a terminator.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, post->body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->body.size()));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode code = curl_easy_perform(h);
    // Tested first because a stop by WriteBody reaches us as a general write error, which would
    // hide the real reason.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Result<std::string>::Failure(
            fmt::format("{0}: answer larger than {1} bytes", shown, settings.maxBytes));
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return Result<std::string>::Failure(fmt::format("{0}: cancelled", shown));
    if (code != CURLE_OK) {
        // The buffer holds the more specific message when libcurl wrote one; otherwise the code's
        // general text is used.
        const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return Result<std::string>::Failure(fmt::format("{0}: {1}", shown, detail));
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // A redirect answering a POST ends up here: a 302 is not followed and fails as "HTTP status
    // 302".
    if (status < 200 || status > 299)
        return Result<std::string>::Failure(fmt::format("{0}: HTTP status {1}", shown, status));
    return Result<std::string>::Success(std::move(transfer.body));
}

}  // namespace

Result<std::string> HttpFetch::Get(std::string_view url, const HttpFetchSettings& settings,
                                   std::stop_token stop) {
    return Perform(url, settings, std::move(stop), nullptr);
}

Result<std::string> HttpFetch::Post(std::string_view url, std::string_view body, std::string_view contentType,
                                    const HttpFetchSettings& settings, std::stop_token stop) {
    // Holds views only, which is enough because Perform blocks until the transfer is over.
    const PostBody post{body, contentType};
    return Perform(url, settings, std::move(stop), &post);
}

}  // namespace Engine
