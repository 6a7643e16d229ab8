// Reference counting for engine objects (nodes, actions, frames, listeners).
//
// An object starts with one reference owned by whoever called `new`. The
// usual way to make one is a static `create()` that hands that first
// reference to the pending-release pool, so the caller gets a plain pointer
// that stays valid until the pool drains at the end of the current tick;
// adding the object to a parent (or storing it in a CountedList) takes a
// reference of its own and keeps it alive past that point.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Counted {
public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() = default;

    void retain() { ++references_; }
    // Destroys the object when the last reference goes.
    void release();
    // Gives one reference to the pending-release pool; returns this.
    Counted* autorelease();
    int referenceCount() const { return references_; }

private:
    int references_ = 1;
};

// References handed over by autorelease(), released together by drain().
// The stage drains it at the end of every tick.
class PendingReleases {
public:
    static void add(Counted* object);
    static void drain();
    static std::size_t size();
};

// Holds a reference for the lifetime of the scope; used where a call-back may
// drop the last other reference to the object it is running on.
class KeepAlive {
public:
    explicit KeepAlive(Counted* object) : object_(object) { if (object_) object_->retain(); }
    ~KeepAlive() { if (object_) object_->release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Counted* object_;
};

// An ordered list that holds one reference per entry (the same object may
// stand in it several times, each entry with its own reference).
template <class T>
class CountedList {
public:
    CountedList() = default;
    CountedList(const CountedList& other) : items_(other.items_) { retainAll(); }
    CountedList& operator=(const CountedList& other)
    {
        if (this != &other) {
            CountedList copy(other);
            swap(copy);
        }
        return *this;
    }
    ~CountedList() { clear(); }

    void pushBack(T* item)
    {
        if (item) item->retain();
        items_.push_back(item);
    }
    // Replaces entry i; the new item is retained before the old one goes, so
    // setting an entry to the object it already holds is safe.
    void set(std::size_t i, T* item)
    {
        if (item) item->retain();
        T* old = items_.at(i);
        items_[i] = item;
        if (old) old->release();
    }
    void erase(std::size_t i)
    {
        T* old = items_.at(i);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        if (old) old->release();
    }
    void eraseObject(T* item)
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) {
                erase(i);
                return;
            }
    }
    void clear()
    {
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old)
            if (item) item->release();
    }
    void swap(CountedList& other) { items_.swap(other.items_); }
    void reserve(std::size_t count) { items_.reserve(count); }

    T* at(std::size_t i) const { return items_.at(i); }
    T* operator[](std::size_t i) const { return items_[i]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* item) const
    {
        for (T* held : items_)
            if (held == item) return true;
        return false;
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void retainAll()
    {
        for (T* item : items_)
            if (item) item->retain();
    }
    std::vector<T*> items_;
};

} // namespace engine
