#pragma once
// Persistent settings as named text values. The console uses QSettings; tests
// and the command-line tool use the in-memory store.

#include <map>
#include <optional>
#include <string>

namespace lumicast {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // False when the store cannot be opened or written at all; the console
    // then keeps its built-in defaults.
    [[nodiscard]] virtual bool available() const = 0;
    // An empty key names the start file (the product key's own value).
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& key) const = 0;
    virtual bool write(const std::string& key, const std::string& value) = 0;
};

class MemorySettingsStore final : public SettingsStore {
public:
    explicit MemorySettingsStore(bool available = true) : available_(available) {}
    [[nodiscard]] bool available() const override { return available_; }
    [[nodiscard]] std::optional<std::string> read(const std::string& key) const override {
        if (!available_) return std::nullopt;
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& key, const std::string& value) override {
        if (!available_) return false;
        values_[key] = value;
        return true;
    }
    [[nodiscard]] const std::map<std::string, std::string>& values() const { return values_; }

private:
    bool available_;
    std::map<std::string, std::string> values_;
};

}  // namespace lumicast
