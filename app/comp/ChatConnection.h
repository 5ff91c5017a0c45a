#pragma once

#include <memory>
#include <utility>

// What the mode switch asks of the chat connection: connect it for the pupil now signed in, close
// it, and whether it is up.
class ChatConnection
{
public:
    virtual ~ChatConnection() = default;
    virtual void initSocket() = 0;
    virtual void closeSocket() = 0;
    virtual bool connected() const = 0;
};

// A chat connection class with those three members, as a ChatConnection.
template <typename T> class ChatConnectionOf final : public ChatConnection
{
public:
    template <typename... Args>
    explicit ChatConnectionOf(Args &&...args) : m_connection(std::forward<Args>(args)...)
    {}
    void initSocket() override { m_connection.initSocket(); }
    void closeSocket() override { m_connection.closeSocket(); }
    bool connected() const override { return m_connection.connected(); }
    T &connection() { return m_connection; }

private:
    T m_connection;
};
