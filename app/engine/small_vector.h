#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace velkor {

// A vector that keeps its first N elements in itself and moves to the heap past them: the
// tokens and nodes of nearly every text then cost no allocation. Trivially copyable elements
// only, so that growing and copying are plain copies.
template <class T, std::size_t N> class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SmallVector() = default;
    SmallVector(const SmallVector& other) { *this = other; }
    SmallVector& operator=(const SmallVector& other) {
        if (this == &other) return *this;
        heap_ = other.heap_;
        size_ = other.size_;
        if (heap_.empty()) {
            std::memcpy(storage_, other.storage_, size_ * sizeof(T));
            data_ = reinterpret_cast<T*>(storage_);
            capacity_ = N;
        } else {
            data_ = heap_.data();
            capacity_ = heap_.size();
        }
        return *this;
    }

    T& emplace_back() {
        if (size_ == capacity_) [[unlikely]]
            grow();
        T* element = data_ + size_++;
        *element = T{};
        return *element;
    }
    void push_back(const T& value) { emplace_back() = value; }
    void pop_back() { --size_; }
    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    // Out of line: the common path stays small enough to inline.
    [[gnu::noinline]] void grow(std::size_t at_least = 0) {
        std::vector<T> larger(std::max(at_least, 2 * capacity_));
        std::copy(begin(), end(), larger.begin());
        heap_ = std::move(larger);
        data_ = heap_.data();
        capacity_ = heap_.size();
    }

    alignas(T) unsigned char storage_[N * sizeof(T)];
    std::vector<T> heap_;
    // Where the elements are, kept rather than derived: every access reads it.
    T* data_ = reinterpret_cast<T*>(storage_);
    std::size_t capacity_ = N;
    std::size_t size_ = 0;
};

} // namespace velkor
