/*
 * Accepts connections on one background thread and serves them in turn, so a second client waits
 * until the first is answered. The constructor binds the socket, builds the whole reply and only
 * then starts the thread, which reads a request, sends the stored reply and closes the connection.
 * The destructor raises the stop flag, shuts the socket and joins the thread.
 */
#pragma once

// A minimal HTTP/1.1 server on 127.0.0.1 for the benchmarks: it answers every request with one
// fixed XML body, one connection per request, as the gateway does.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// Reads one request, answers the fixed body, closes.
class LoopbackServer
{
public:
    explicit LoopbackServer(const std::string& answerBody)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The zeroed port asks the system for a free one; getsockname then reads back which it
        // gave, for port().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 64);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
            + std::to_string(answerBody.size()) + "\r\n\r\n" + answerBody;
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackServer()
    {
        // Raised before the shutdown, so that once accept fails the loop sees it and ends.
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }

    int port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            readRequest(client);
            ::send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    static void readRequest(int client)
    {
        std::string request;
        char buffer[8192];
        size_t bodyLength = std::string::npos;
        size_t headerEnd = std::string::npos;
        while (true) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                const size_t at = request.find("Content-Length:");
                // 15 is the length of the header's name with its colon. Without the header the
                // body counts as empty and the request ends at the blank line.
                bodyLength = at == std::string::npos ? 0 : std::stoul(request.substr(at + 15));
            }
            // A request may arrive in pieces: with the blank line found at 120 and a body of 300
            // bytes, reading goes on until 424 are in.
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyLength)
                return;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::string m_reply;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

