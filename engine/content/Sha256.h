#pragma once
// SHA-256 digests in lowercase hexadecimal, over a whole text or fed piece by piece.

#include <memory>
#include <string>
#include <string_view>

namespace wf {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, std::size_t size);
    void Update(std::string_view data) { Update(data.data(), data.size()); }
    // The digest of everything fed so far; the object starts over afterwards.
    std::string FinishHex();

    static std::string Hex(std::string_view data);
    // Whether the text has the form of a digest (64 lowercase hexadecimal digits).
    static bool IsDigest(std::string_view text);

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

}  // namespace wf
