#pragma once
// Small checked readers for the shell's JSON assets: an absent field keeps its default, a
// field of the wrong kind stops the read with its path as the problem.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace carpool::json_fields {

class Reader {
  public:
    explicit Reader(std::string* problem) : problem_(problem) {}
    bool ok() const { return ok_; }
    bool fail(const std::string& where, const std::string& what);

    // The object at `key` of `parent`, or null (absent: not a failure).
    const nlohmann::json* group(const nlohmann::json& parent, const char* key,
                                const std::string& where);
    void read(const nlohmann::json& parent, const char* key, const std::string& where, bool& out);
    void read(const nlohmann::json& parent, const char* key, const std::string& where, float& out);
    void read(const nlohmann::json& parent, const char* key, const std::string& where,
              std::string& out);
    void read(const nlohmann::json& parent, const char* key, const std::string& where,
              glm::vec2& out);
    void read(const nlohmann::json& parent, const char* key, const std::string& where,
              glm::vec4& out);
    // An enumeration stored as its integer value, within [0, count).
    template <class E>
    void readEnum(const nlohmann::json& parent, const char* key, const std::string& where,
                  int count, E& out) {
        int value = static_cast<int>(out);
        if (readInt(parent, key, where, value)) {
            if (value < 0 || value >= count) {
                fail(where + "." + key, "unknown value " + std::to_string(value));
            } else {
                out = static_cast<E>(value);
            }
        }
    }

  private:
    bool readInt(const nlohmann::json& parent, const char* key, const std::string& where, int& out);
    const nlohmann::json* find(const nlohmann::json& parent, const char* key);

    std::string* problem_;
    bool ok_ = true;
};

}  // namespace carpool::json_fields
