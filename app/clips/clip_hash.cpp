#include "app/clips/clip_hash.hpp"

#include <bit>
#include <cstring>

namespace quillet::clips {
namespace {

static_assert(std::endian::native == std::endian::little);

class SipState {
public:
    void absorb(std::uint64_t word) {
        v3_ ^= word;
        round();
        v0_ ^= word;
    }

    std::uint64_t finish() {
        v2_ ^= 0xff;
        round();
        round();
        round();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    void round() {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13) ^ v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17) ^ v2_;
        v2_ = std::rotl(v2_, 32);
    }

    std::uint64_t v0_ = 0x736f6d6570736575;
    std::uint64_t v1_ = 0x646f72616e646f6d;
    std::uint64_t v2_ = 0x6c7967656e657261;
    std::uint64_t v3_ = 0x7465646279746573;
};

}  // namespace

std::uint64_t clip_hash(std::string_view bytes) {
    std::uint64_t word = bytes.size();
    std::uint64_t last = (word + sizeof word) << 56;
    SipState state;
    state.absorb(word);
    for (; bytes.size() >= sizeof word; bytes.remove_prefix(sizeof word)) {
        std::memcpy(&word, bytes.data(), sizeof word);
        state.absorb(word);
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        last |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
    state.absorb(last);
    return state.finish();
}

}  // namespace quillet::clips
