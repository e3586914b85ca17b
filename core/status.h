// The result of an operation that can fail: empty message means success.
// Messages are German, UTF-8, and name the file (and the line where there is one).
// A result nobody looks at is a warning (an error in CI): check it, or cast it
// to void with the reason beside it.
#pragma once

#include <string>
#include <utility>

struct [[nodiscard]] Status {
    std::string message;
    // The user has been asked about this failure and has answered: nothing
    // more to say.
    bool answered = false;

    bool ok() const { return message.empty(); }
    explicit operator bool() const { return ok(); }
    static Status success() { return {}; }
    static Status failure(std::string text) { return Status{std::move(text), false}; }
};
