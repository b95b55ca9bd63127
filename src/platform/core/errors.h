#pragma once
// The runtime's error classes. A handler that throws one of these is ended; the dispatcher,
// the frame loop and timers catch it, write a trace line and go on.

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    virtual const char* name() const noexcept { return "Error"; }
};

class NullReferenceError : public Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "NullReferenceError"; }
};
class RangeError : public Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "RangeError"; }
};
class TypeError : public Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "TypeError"; }
};
class ReferenceError : public Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "ReferenceError"; }
};
class ArgumentError : public Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "ArgumentError"; }
};
class IllegalOperationError : public Error {
public:
    using Error::Error;
    const char* name() const noexcept override { return "IllegalOperationError"; }
};

[[noreturn]] void throwNullReference();

}  // namespace platform
