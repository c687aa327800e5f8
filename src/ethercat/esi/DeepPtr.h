#pragma once
// An owning pointer whose copy copies the object it owns. The ESI model owns
// its optional parts through it, so a decoded file can be copied whole: every
// slave decoded from the same unchanged file gets its own tree from one decode.

#include <memory>
#include <utility>

namespace qx {

template <class T>
class Deep_Ptr : public std::unique_ptr<T> {
    using Base = std::unique_ptr<T>;

public:
    Deep_Ptr() noexcept = default;
    Deep_Ptr(std::nullptr_t) noexcept {}
    Deep_Ptr(Base &&p) noexcept : Base(std::move(p)) {}
    Deep_Ptr(const Deep_Ptr &o) : Base(o ? std::make_unique<T>(*o) : nullptr) {}
    Deep_Ptr(Deep_Ptr &&) noexcept = default;
    ~Deep_Ptr() = default;

    Deep_Ptr &operator=(const Deep_Ptr &o)
    {
        if (this != &o) Base::operator=(o ? std::make_unique<T>(*o) : nullptr);
        return *this;
    }
    Deep_Ptr &operator=(Deep_Ptr &&) noexcept = default;
    Deep_Ptr &operator=(Base &&p) noexcept
    {
        Base::operator=(std::move(p));
        return *this;
    }
};

} // namespace qx
