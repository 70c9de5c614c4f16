#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace Engine {

// Limits of one fetch. A fetch that would exceed any of them fails instead of hanging or filling
// memory.
struct HttpFetchSettings {
    long connectTimeoutMs = 5000;    ///< ms to establish the connection (TLS included)
    long timeoutMs = 15000;          ///< ms for the whole transfer, redirects included
    std::size_t maxBytes = 1 << 20;  ///< bytes of (decoded) body accepted; more fails the fetch
    long maxRedirects = 3;           ///< redirects followed; an https fetch never follows to http
};

// Blocking HTTP(S) GET and POST over libcurl. Only http and https URLs are fetched; certificates and host
// names of https servers are always verified against the system's trust store. Safe to call from
// any thread; call it off the main thread, since it blocks up to the timeout.
class HttpFetch {
public:
    HttpFetch() = delete;

    // The body of a 2xx answer, or the reason the fetch failed (the URL in the reason is redacted).
    // A stop requested on `stop` aborts the transfer within about a second.
    static Result<std::string> Get(std::string_view url, const HttpFetchSettings& settings = {},
                                   std::stop_token stop = {});
    // The same for a POST of `body` (sent with `contentType`); redirects are not followed, since
    // a redirected POST would silently turn into a GET.
    static Result<std::string> Post(std::string_view url, std::string_view body, std::string_view contentType,
                                    const HttpFetchSettings& settings = {}, std::stop_token stop = {});

    // The URL without user name, password, query and fragment: what may be written to a log.
    static std::string Redact(std::string_view url);
};

}  // namespace Engine
