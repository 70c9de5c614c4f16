#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// A one-thread HTTP server on 127.0.0.1 (an ephemeral port) for fetch tests: it answers every
// connection with the same canned response (or the next of a list, the last one repeating),
// possibly after a delay, or holds the connection open without answering. It keeps each
// request's line and body. It never reaches beyond the loopback interface and stops by itself
// when destroyed.
class LocalHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LocalHttpServer(std::string rawResponse, Mode mode = Mode::Answer)
        : LocalHttpServer(std::vector<std::string>{std::move(rawResponse)}, mode) {}
    // Answers the connections with `rawResponses` in turn, the last for every later one, each
    // `delay` after its request arrived.
    explicit LocalHttpServer(std::vector<std::string> rawResponses, Mode mode = Mode::Answer,
                             std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : _responses(std::move(rawResponses)), _mode(mode), _delay(delay) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_listener, 8) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        if (_listener >= 0)
            ::close(_listener);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // A response with status 200 (or `status`) and `body`.
    static std::string Response(const std::string& body, int status = 200,
                                const std::string& extraHeaders = {}) {
        // Content-Length counts the bytes of the body, so "{}" gives 2. Extra headers are inserted
        // as they are, and each must end with its own line break.
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: application/json\r\n" +
               extraHeaders + "Content-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    bool Started() const { return _port != 0; }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The request lines received so far ("GET /config.json HTTP/1.1").
    std::vector<std::string> RequestLines() const {
        std::lock_guard lock(_mutex);
        return _requestLines;
    }
    // The bodies of the requests received so far (empty for a GET).
    std::vector<std::string> RequestBodies() const {
        std::lock_guard lock(_mutex);
        return _requestBodies;
    }

private:
    void Serve() {
        while (!_stop) {
            pollfd listening{_listener, POLLIN, 0};
            if (::poll(&listening, 1, 20) <= 0)
                continue;
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::string request = ReadRequest(client);
            std::size_t served = 0;
            {
                std::lock_guard lock(_mutex);
                served = _requestLines.size();
                _requestLines.push_back(request.substr(0, request.find("\r\n")));
                const std::size_t head = request.find("\r\n\r\n");
                _requestBodies.push_back(head == std::string::npos ? std::string()
                                                                   : request.substr(head + 4));
            }
            if (_mode == Mode::Answer) {
                for (auto until = std::chrono::steady_clock::now() + _delay;
                     !_stop && std::chrono::steady_clock::now() < until;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                WriteAll(client, _responses[std::min(served, _responses.size() - 1)]);
            } else {
                // Hold the connection until the client gives up or the server stops.
                while (!_stop) {
                    pollfd peer{client, POLLIN, 0};
                    char byte;
                    if (::poll(&peer, 1, 20) > 0 && ::recv(client, &byte, 1, 0) <= 0)
                        break;
                }
            }
            ::close(client);
        }
    }

    std::string ReadRequest(int client) const {
        std::string request;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        char buffer[1024];
        while (!_stop && !Complete(request) && std::chrono::steady_clock::now() < deadline) {
            pollfd peer{client, POLLIN, 0};
            if (::poll(&peer, 1, 20) <= 0)
                continue;
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        return request;
    }

    // The head has arrived, and the body as long as its Content-Length says.
    static bool Complete(const std::string& request) {
        const std::size_t head = request.find("\r\n\r\n");
        if (head == std::string::npos)
            return false;
        std::string lower = request.substr(0, head);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t at = lower.find("content-length:");
        if (at == std::string::npos)
            return true;
        const std::size_t length = std::stoul(lower.substr(at + 15));
        return request.size() >= head + 4 + length;
    }

    static void WriteAll(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
            // SIGPIPE that would end the process. A send may take part of the data, hence the
            // loop.
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::vector<std::string> _responses;
    Mode _mode;
    std::chrono::milliseconds _delay{0};
    int _listener = -1;
    unsigned short _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _requestLines;
    std::vector<std::string> _requestBodies;
};

}  // namespace Testing
