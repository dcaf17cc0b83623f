// One holder shape for every handle the code keeps: a value and the one call that gives it
// back, so every way out of a scope releases it exactly once.
#pragma once

#include <cstdio>
#include <utility>

// Traits name a kind of handle:
//   Value          what is kept: the handle, or the handle with what its release needs
//   Invalid()      the value that holds nothing
//   IsValid(v)     whether v holds something to release
//   Release(v)     gives v back
//   Get(v)         the handle callers work with
template <typename Traits>
class UniqueAny {
public:
    using Value = typename Traits::Value;

    UniqueAny() noexcept : value_(Traits::Invalid()) {}
    explicit UniqueAny(const Value& value) noexcept : value_(value) {}
    // Inlined at every way out, with no copy of the value: a holder costs the DLL no more
    // than the release call it replaces.
    [[gnu::always_inline]] ~UniqueAny() {
        if (Traits::IsValid(value_)) Traits::Release(value_);
    }

    // A copy would release twice; a move hands the handle over and leaves nothing behind.
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;
    UniqueAny(UniqueAny&& other) noexcept : value_(other.release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        // Straight from other's value, without a copy through release().
        if (this != &other) {
            reset(other.value_);
            other.value_ = Traits::Invalid();
        }
        return *this;
    }

    auto get() const noexcept { return Traits::Get(value_); }
    const Value& value() const noexcept { return value_; }
    explicit operator bool() const noexcept { return Traits::IsValid(value_); }

    // Releases what is held, if anything, and keeps value instead.
    void reset(const Value& value = Traits::Invalid()) noexcept {
        Value old = value_;
        value_ = value;
        if (Traits::IsValid(old)) Traits::Release(old);
    }

    // Hands the value to the caller, who releases it from now on.
    Value release() noexcept {
        Value value = value_;
        value_ = Traits::Invalid();
        return value;
    }

private:
    Value value_;
};

// The common kind: a handle that holds nothing when null, released by one call.
template <typename Handle, auto Close>
struct NullHandleTraits {
    using Value = Handle;
    static Value Invalid() noexcept { return nullptr; }
    static bool IsValid(Value value) noexcept { return value != nullptr; }
    static void Release(Value value) noexcept { Close(value); }
    static Handle Get(Value value) noexcept { return value; }
};

// A C stdio stream, closed with fclose. Where a failed close means lost bytes, close it
// through release() and look at fclose's result.
inline void CloseStdioFile(std::FILE* file) { std::fclose(file); }
using UniqueStdioFile = UniqueAny<NullHandleTraits<std::FILE*, CloseStdioFile>>;
