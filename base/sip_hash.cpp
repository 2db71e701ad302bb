#include "base/sip_hash.hpp"

#include <bit>
#include <cstring>

namespace quillet {
namespace {

static_assert(std::endian::native == std::endian::little);

class SipState {
public:
    void absorb(std::uint64_t word) {
        v3_ ^= word;
        round();
        v0_ ^= word;
        absorbed_bytes_ += sizeof word;
    }

    std::uint64_t finish_with(std::string_view bytes) {
        for (std::uint64_t word = 0; bytes.size() >= sizeof word; bytes.remove_prefix(sizeof word)) {
            std::memcpy(&word, bytes.data(), sizeof word);
            absorb(word);
        }
        std::uint64_t last = (absorbed_bytes_ + bytes.size()) << 56;
        for (std::size_t at = 0; at < bytes.size(); ++at)
            last |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
        absorb(last);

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
    std::uint64_t absorbed_bytes_ = 0;
};

}  // namespace

std::uint64_t sip_hash(std::string_view bytes) {
    return SipState().finish_with(bytes);
}

std::uint64_t counted_sip_hash(std::string_view bytes) {
    SipState state;
    state.absorb(bytes.size());
    return state.finish_with(bytes);
}

}  // namespace quillet
