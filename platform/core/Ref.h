#pragma once
// Weak, checked references to scene objects and components. Using an empty or dead reference
// never touches freed memory: it throws MissingReference, which the engine catches at the
// call it was dispatching, writes one error line, and the frame goes on.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

class Component;

// Shared liveness flag of one object or component. Single-threaded by design: all game logic
// runs on the main thread, so the counts are plain integers.
struct Life {
    bool alive = true;
    uint32_t weak = 0;
};

class LifeHandle {
public:
    LifeHandle() = default;
    explicit LifeHandle(Life* l) : life_(l) { if (life_) ++life_->weak; }
    LifeHandle(const LifeHandle& o) : LifeHandle(o.life_) {}
    LifeHandle(LifeHandle&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
    LifeHandle& operator=(LifeHandle o) noexcept { std::swap(life_, o.life_); return *this; }
    ~LifeHandle() { release(); }
    bool alive() const { return life_ && life_->alive; }
    Life* get() const { return life_; }

private:
    void release() {
        if (life_ && --life_->weak == 0 && !life_->alive) delete life_;
        life_ = nullptr;
    }
    Life* life_ = nullptr;
};

// Owned by each object and component: marks the Life dead when the owner goes away.
class LifeOwner {
public:
    LifeOwner() : life_(new Life) { life_->weak = 1; }
    LifeOwner(const LifeOwner&) = delete;
    LifeOwner& operator=(const LifeOwner&) = delete;
    ~LifeOwner() {
        life_->alive = false;
        if (--life_->weak == 0) delete life_;
    }
    Life* life() const { return life_; }

private:
    Life* life_;
};

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace refdetail {
// Names the owning component and field in the error line.
[[noreturn]] void throwMissing(const Component* owner, const char* field);
}  // namespace refdetail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) { reset(p); }  // NOLINT: a raw pointer from the engine converts implicitly
    Ref(std::nullptr_t) {}
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_), owner_(o.owner_), field_(o.field_) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { reset(o.get()); }
    // Assignment changes the target only: the field keeps its name and owner for error lines.
    Ref& operator=(const Ref& o) { ptr_ = o.ptr_; life_ = o.life_; return *this; }
    Ref& operator=(T* p) { reset(p); return *this; }
    Ref& operator=(std::nullptr_t) { ptr_ = nullptr; life_ = LifeHandle(); return *this; }

    T* get() const { return life_.alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return life_.alive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!life_.alive()) refdetail::throwMissing(owner_, field_);
        return *ptr_;
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

    // Called once by the reflection table when the owning component is created.
    void bindName(const Component* owner, const char* field) { owner_ = owner; field_ = field; }

private:
    void reset(T* p) {
        ptr_ = p;
        life_ = p ? LifeHandle(lifeOf(p)) : LifeHandle();
    }
    template <class U>
    static Life* lifeOf(U* p) { return p->lifeToken(); }

    T* ptr_ = nullptr;
    LifeHandle life_;
    const Component* owner_ = nullptr;
    const char* field_ = nullptr;
};
