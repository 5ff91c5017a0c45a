#pragma once

#include "engine/net/HttpRequest.h"

#include <QString>

#include <optional>

// The address of one lesson file on the main API server: its GetResource.aspx page with the
// query key `value`, whose value is the Base64 (standard alphabet, padded) of the UTF-8 JSON text
// of {path, type: "GetMovie"}. The address keeps the Base64 unescaped, as the catalogue writes
// it; on the way out it travels as the transport's value, which percent-encodes it, so "+" and
// "/" reach the server intact.
struct LessonAddress
{
    static inline const QString PAGE = QStringLiteral("GetResource.aspx");
    static inline const QString KEY = QStringLiteral("value=");

    // The address of `path` under `base` (the main API server's base address when empty).
    static QString encode(const QString &path, const QString &base = {});
    // `path` of the record in an address: the text after the first "value=", Base64-decoded and
    // read as a JSON object, whatever the order of its members; nothing when any step fails.
    static std::optional<QString> readPath(const QString &url);
    // The path with its first ".swf" replaced (a companion file beside the lesson); a path without
    // ".swf" stays as it is.
    static QString replaceFirstSwf(const QString &path, const QString &replacement);
    // The address of a lesson's variant for the tablet: the first ".swf" of the decoded JSON text
    // becomes " ios.swf" and the text is encoded again behind the same "value=". The JSON is not
    // read. An address without a decodable value stays as it is.
    static QString iosRewrite(const QString &url);
    // The address with the first ".swf" of its decoded JSON text replaced and the text encoded
    // again behind the same "value="; nothing when the address holds no "value=" or no Base64.
    static std::optional<QString> rewriteFirstSwf(const QString &url, const QString &replacement);
    // What the transport sends for an address: the part up to "value=" and the Base64 as value.
    static engine::net::HttpRequest request(const QString &url);
};
