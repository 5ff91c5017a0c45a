#pragma once

#include <QString>

#include <optional>

namespace engine::net {

// What a caller asks the transport to send.
//
// address: an absolute http(s) address, or a path relative to the installation folder
// ("swf/temp/KWLDMB.swf", "agree.txt"), which is read from there as a local file.
//
// value: the raw text (JSON or Base64) that travels as `value`, percent-encoded by the transport with
// every reserved character, "+" included. For a GET it becomes the query value: appended directly when
// the address ends in "value=", else as "?value=" (or "&value=" when the address has a query already).
// For a POST form it is the form field `value` of a URL-encoded body, and the address is sent as it is.
struct HttpRequest
{
    enum class Method
    {
        Get,
        PostForm
    };

    Method method = Method::Get;
    QString address;
    std::optional<QString> value;
    // Report an HTTP status error as its status number instead of kIoError.
    bool wantStatus = false;

    static HttpRequest get(const QString &address) { return {Method::Get, address, std::nullopt, false}; }
    static HttpRequest get(const QString &address, const QString &value)
    {
        return {Method::Get, address, value, false};
    }
    static HttpRequest postForm(const QString &address, const QString &value)
    {
        return {Method::PostForm, address, value, false};
    }
};

} // namespace engine::net
