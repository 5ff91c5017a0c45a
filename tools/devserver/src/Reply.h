#pragma once

#include "Answer.h"

#include <QFuture>

#include <optional>

namespace devserver {

// What a route gives back: its answer now, or work off the server's thread (hashing a password)
// that gives the answer later, so that the other pages answer meanwhile.
struct Reply
{
    Reply(Answer answer) : now(std::move(answer)) {}
    Reply(QFuture<Answer> future) : later(std::move(future)) {}

    Answer now;
    std::optional<QFuture<Answer>> later;
};

} // namespace devserver
