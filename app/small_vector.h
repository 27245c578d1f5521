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
        if (heap_.empty()) std::memcpy(storage_, other.storage_, size_ * sizeof(T));
        return *this;
    }

    T& emplace_back() {
        if (size_ == capacity()) grow();
        T* element = data() + size_++;
        *element = T{};
        return *element;
    }
    void push_back(const T& value) { emplace_back() = value; }
    void reserve(std::size_t n) {
        if (n > capacity()) grow(n);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return heap_.empty() ? reinterpret_cast<T*>(storage_) : heap_.data(); }
    const T* data() const {
        return heap_.empty() ? reinterpret_cast<const T*>(storage_) : heap_.data();
    }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

private:
    std::size_t capacity() const { return heap_.empty() ? N : heap_.size(); }
    void grow(std::size_t at_least = 0) {
        std::vector<T> larger(std::max(at_least, 2 * capacity()));
        std::copy(begin(), end(), larger.begin());
        heap_ = std::move(larger);
    }

    alignas(T) unsigned char storage_[N * sizeof(T)];
    std::vector<T> heap_;
    std::size_t size_ = 0;
};

} // namespace velkor
