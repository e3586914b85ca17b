// The result of an operation that can fail: empty message means success.
// Messages are German, UTF-8, and name the file (and the line where there is one).
#pragma once

#include <string>
#include <utility>

struct Status {
    std::string message;

    bool ok() const { return message.empty(); }
    explicit operator bool() const { return ok(); }
    static Status success() { return {}; }
    static Status failure(std::string text) { return Status{std::move(text)}; }
};
