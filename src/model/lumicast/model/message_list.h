#pragma once
// Named messages ("variables" to the message language). A list belongs to a
// display section, a GPI output, a resource output, or is the global list.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "lumicast/model/change_serial.h"
#include "lumicast/model/fixed_text.h"
#include "lumicast/model/marks.h"

namespace lumicast {

struct MessageEntry {
    FixedText<27> Name;
    FixedText<483> text;
    std::uint16_t flags = 0;
};

// The entries of one list, in order; an empty list stands for "no list at
// all". Every way in that can change an entry takes a new change serial
// (see change_serial.h), so the compiler can tell an untouched list without
// reading it. A reference or iterator got for writing stands for one
// change: write through it at once, never after something else read the
// serial.
class MessageList {
public:
    using Entries = std::vector<MessageEntry>;
    using value_type = MessageEntry;
    using size_type = std::size_t;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    MessageList() = default;
    MessageList(std::initializer_list<MessageEntry> entries) : entries_(entries) {}
    MessageList(const MessageList&) = default;
    MessageList& operator=(const MessageList&) = default;
    // What is moved from is left empty: a state of its own.
    MessageList(MessageList&& other) noexcept
        : entries_(std::move(other.entries_)), serial_(std::exchange(other.serial_, NewChangeSerial())) {
        other.entries_.clear();
    }
    MessageList& operator=(MessageList&& other) noexcept {
        entries_ = std::move(other.entries_);
        serial_ = std::exchange(other.serial_, NewChangeSerial());
        other.entries_.clear();
        return *this;
    }

    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] const MessageEntry& operator[](std::size_t i) const { return entries_[i]; }
    [[nodiscard]] const MessageEntry& at(std::size_t i) const { return entries_.at(i); }
    [[nodiscard]] const MessageEntry& front() const { return entries_.front(); }
    [[nodiscard]] const MessageEntry& back() const { return entries_.back(); }
    [[nodiscard]] const MessageEntry* data() const { return entries_.data(); }
    [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const { return entries_.end(); }
    [[nodiscard]] const_iterator cbegin() const { return entries_.cbegin(); }
    [[nodiscard]] const_iterator cend() const { return entries_.cend(); }
    [[nodiscard]] const Entries& entries() const { return entries_; }

    [[nodiscard]] MessageEntry& operator[](std::size_t i) { return changed()[i]; }
    [[nodiscard]] MessageEntry& front() { return changed().front(); }
    [[nodiscard]] MessageEntry& back() { return changed().back(); }
    [[nodiscard]] iterator begin() { return changed().begin(); }
    [[nodiscard]] iterator end() { return changed().end(); }
    void push_back(const MessageEntry& entry) { changed().push_back(entry); }
    void push_back(MessageEntry&& entry) { changed().push_back(std::move(entry)); }
    template <typename... Args>
    MessageEntry& emplace_back(Args&&... args) {
        return changed().emplace_back(std::forward<Args>(args)...);
    }
    iterator insert(const_iterator at, const MessageEntry& entry) { return changed().insert(at, entry); }
    iterator erase(const_iterator at) { return changed().erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return changed().erase(first, last); }
    void pop_back() { changed().pop_back(); }
    void clear() {
        if (!entries_.empty()) changed().clear();
    }
    void resize(std::size_t n) { changed().resize(n); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    // Each list keeps its entries' serial.
    void swap(MessageList& other) noexcept {
        entries_.swap(other.entries_);
        std::swap(serial_, other.serial_);
    }

private:
    Entries& changed() {
        serial_ = NewChangeSerial();
        return entries_;
    }

    Entries entries_;
    std::uint64_t serial_ = NewChangeSerial();
};

// Position of the entry with that exact name, or -1.
int FindMessageIn(const MessageList& list, std::string_view name);

// Folds incoming into existing: known names are overwritten, new names are
// appended in incoming order; touched entries get message_flags::kMerged. When one side
// is empty the other is taken unchanged, flags included. Incoming is consumed.
void MergeMessageLists(MessageList& existing, MessageList&& incoming);

}  // namespace lumicast
