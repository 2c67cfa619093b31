// Property lists in their XML form: dictionaries, arrays, strings, integers, reals and
// booleans. Read with GLib's markup parser: no entities beyond the five predefined, no DTD is
// fetched, and nesting and size are bounded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TlPropertyList {
public:
    enum class Kind { None, String, Integer, Real, Boolean, Array, Dictionary };

    TlPropertyList() = default;
    static TlPropertyList String(std::string text);
    static TlPropertyList Integer(int64_t value);
    static TlPropertyList Real(double value);
    static TlPropertyList Boolean(bool value);
    static TlPropertyList Array();
    static TlPropertyList Dictionary();

    // None when the file cannot be read or is not a property list.
    static TlPropertyList ReadFile(const std::string& path);
    static TlPropertyList Parse(const std::string& text);

    Kind GetKind() const { return m_kind; }
    bool IsNone() const { return m_kind == Kind::None; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Real; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsDictionary() const { return m_kind == Kind::Dictionary; }

    const std::string& GetString() const { return m_string; }
    int64_t GetInteger() const;
    double GetReal() const;
    bool GetBoolean() const { return m_boolean; }

    const std::vector<TlPropertyList>& GetItems() const { return m_items; }
    void Append(TlPropertyList value) { m_items.push_back(std::move(value)); }
    // Keys in file order.
    const std::vector<std::string>& GetKeys() const { return m_keys; }
    // None when absent.
    const TlPropertyList& Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    void Set(const std::string& key, TlPropertyList value);
    // The string under the key, or empty.
    std::string GetStringFor(const std::string& key) const;

private:
    Kind m_kind = Kind::None;
    std::string m_string;
    int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_boolean = false;
    std::vector<TlPropertyList> m_items;
    std::vector<std::string> m_keys;
};
