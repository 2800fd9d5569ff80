#pragma once

// A loopback gateway for the benchmarks: an HTTP/1.1 server on 127.0.0.1 that answers every POST
// with one fixed body (or the body a responder makes of the request), and the bare libcurl POST
// that the client's calls are measured against.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

// A minimal HTTP/1.1 server on 127.0.0.1: reads one request, answers the fixed body, closes.
class LoopbackServer
{
public:
    using Responder = std::function<std::string(const std::string& request)>;

    explicit LoopbackServer(const std::string& answerBody)
        : LoopbackServer(Responder{}, replyOf(answerBody))
    {
    }

    // Answers each request with the body the responder makes of it (called on the server's thread).
    explicit LoopbackServer(Responder responder)
        : LoopbackServer(std::move(responder), std::string())
    {
    }

    ~LoopbackServer()
    {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    int port() const { return m_port; }

private:
    LoopbackServer(Responder responder, std::string reply)
        : m_responder(std::move(responder))
        , m_reply(std::move(reply))
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 64);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    static std::string replyOf(const std::string& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::string request = readRequest(client);
            const std::string reply = m_responder ? replyOf(m_responder(request)) : m_reply;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    static std::string readRequest(int client)
    {
        std::string request;
        char buffer[8192];
        size_t bodyLength = std::string::npos;
        size_t headerEnd = std::string::npos;
        while (true) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return request;
            request.append(buffer, static_cast<size_t>(got));
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                const size_t at = request.find("Content-Length:");
                bodyLength = at == std::string::npos ? 0 : std::stoul(request.substr(at + 15));
            }
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyLength)
                return request;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    Responder m_responder;
    std::string m_reply;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

inline size_t discardAnswer(char*, size_t size, size_t count, void* target)
{
    *static_cast<size_t*>(target) += size * count;
    return size * count;
}

// The text of a request's plain member, as the client writes it.
inline std::string requestMember(const std::string& request, const std::string& name)
{
    size_t at = request.find("<name>" + name + "</name>");
    if (at == std::string::npos || (at = request.find("<value>", at)) == std::string::npos)
        return {};
    at += 7;
    if (request.compare(at, 8, "<string>") == 0)
        at += 8;
    return request.substr(at, request.find('<', at) - at);
}

// One POST of the body to the server on a new connection, as the client makes it; false when it fails.
inline bool bareCurlPost(const std::string& url, const char* body, long bodySize, size_t& received)
{
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, bodySize);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    const bool sent = curl_easy_perform(curl) == CURLE_OK;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return sent;
}

// The bare side of a benchmark: one POST of the same request bytes per iteration.
inline void runBarePosts(benchmark::State& state, int port, const char* body, long bodySize)
{
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/connector/pcgateway";
    for (auto _ : state) {
        size_t received = 0;
        if (!bareCurlPost(url, body, bodySize, received))
            state.SkipWithError("POST failed");
        benchmark::DoNotOptimize(received);
    }
}
