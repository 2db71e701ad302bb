// P-256 and Ed25519.
#include <limits>
#include <utility>

#include "app/platform/crypto.hpp"
#include "app/platform/crypto_library.hpp"

namespace quillet {
namespace {

using gcrypt::require;

constexpr const char* kP256 = "NIST P-256";
constexpr char kUncompressedPoint = 0x04;
constexpr std::size_t kEd25519KeyBytes = 32;
constexpr std::size_t kEd25519SignatureBytes = 64;

using Number = gcrypt::Owner<gcry_mpi, gcry_mpi_release>;
using Point = gcrypt::Owner<gcry_mpi_point, gcry_mpi_point_release>;
using Curve = gcrypt::Owner<gcry_context, gcry_ctx_release>;
using Expression = gcrypt::Owner<gcry_sexp, gcry_sexp_release>;

// Reads the bytes as an unsigned number, so a high first bit does not make it negative.
Number read_number(std::string_view big_endian) {
    gcry_mpi_t number = nullptr;
    require(gcry_mpi_scan(&number, GCRYMPI_FMT_USG, big_endian.data(), big_endian.size(), nullptr));
    return Number(number);
}

/// libgcrypt multiplies in constant time only by a number that is marked as secret. It aborts on marking zero.
Number read_secret(std::string_view big_endian) {
    // Zero cannot arrive here: `from_scalar` refuses it before calling, and `scalar_` has passed
    // through `from_scalar`.
    Number number = read_number(big_endian);
    gcry_mpi_set_flag(number.get(), GCRYMPI_FLAG_SECURE);
    return number;
}

/// 32 big-endian bytes, with the leading zeros that libgcrypt leaves out.
std::string write_number(const Number& number) {
    unsigned char digits[kP256ScalarBytes];
    std::size_t length = 0;
    // A number of more than 32 bytes does not fit the buffer and ends the process through
    // `require`.
    require(gcry_mpi_print(GCRYMPI_FMT_USG, digits, sizeof digits, &length, number.get()));
    // The number 5 prints as one byte and gets 31 zeros in front. Without them the fixed offsets
    // in points and signatures would shift.
    return std::string(sizeof digits - length, '\0').append(digits, digits + length);
}

Curve open_p256() {
    gcrypt::start();
    gcry_ctx_t curve = nullptr;
    require(gcry_mpi_ec_new(&curve, nullptr, kP256));
    return Curve(curve);
}

// `parameter` is libgcrypt's name for a constant of the curve: "p" is the prime of the field, "n"
// the order of the group. The final 1 asks for a copy, which `limit` then owns and frees.
bool is_below(const Number& number, const char* parameter, const Curve& curve) {
    const Number limit(gcry_mpi_ec_get_mpi(parameter, curve.get(), 1));
    return gcry_mpi_cmp(number.get(), limit.get()) < 0;
}

/// Null unless the bytes name a point of the curve: multiplying any other would give the scalar away.
Point read_point(std::string_view bytes, const Curve& curve) {
    // The size is tested first, so `front` is never called on an empty view. The 65 bytes are 1
    // for the prefix, 32 for x and 32 for y.
    if (bytes.size() != kP256PointBytes || bytes.front() != kUncompressedPoint) return nullptr;
    const Number x = read_number(bytes.substr(1, kP256ScalarBytes));
    const Number y = read_number(bytes.substr(1 + kP256ScalarBytes));
    // A coordinate of p or more would be a second spelling of a smaller one, so it is refused
    // rather than reduced.
    if (!is_below(x, "p", curve) || !is_below(y, "p", curve)) return nullptr;
    // Given a null point, libgcrypt allocates one. With z = 1 the projective coordinates are
    // simply x and y.
    Point point(gcry_mpi_point_set(nullptr, x.get(), y.get(), GCRYMPI_CONST_ONE));
    if (!gcry_mpi_ec_curve_point(point.get(), curve.get())) return nullptr;
    return point;
}

/// The product as an uncompressed point. The group's order is prime, so a valid scalar never leads to infinity.
std::string multiply(const Number& scalar, const Point& point, const Curve& curve) {
    const Point product(gcry_mpi_point_new(0));
    gcry_mpi_ec_mul(product.get(), scalar.get(), point.get(), curve.get());
    const Number x(gcry_mpi_new(0));
    const Number y(gcry_mpi_new(0));
    // The conversion to x and y reports failure just for the point at infinity, which has neither.
    ensure(gcry_mpi_ec_get_affine(x.get(), y.get(), product.get(), curve.get()) == 0, "a P-256 product is finite");
    return kUncompressedPoint + write_number(x) + write_number(y);
}

// The arguments go through C varargs, so nothing checks them against the format: %s takes a C
// string, %m a gcry_mpi_t, and %b an int followed by a pointer. The values are copied into the
// expression, which is why callers may pass pointers into temporaries.
template <typename... Arguments>
Expression build(const char* format, Arguments... arguments) {
    gcry_sexp_t expression = nullptr;
    require(gcry_sexp_build(&expression, nullptr, format, arguments...));
    return Expression(expression);
}

/// The length that goes before the bytes of a "%b" in `build`.
int length_of(std::string_view bytes) {
    // The cast does not overflow for the callers here: they pass digests, keys and signature
    // halves of 32 bytes, or a message whose size `ed25519_verify` has already limited.
    return static_cast<int>(bytes.size());
}

// Finds the list that starts with `name`, such as (r ...), and takes element 1, as element 0 is
// the name itself. The result is padded to 32 bytes, so r and s always fill their halves of the
// 64.
std::string number_in(const Expression& expression, const char* name) {
    const Expression member(gcry_sexp_find_token(expression.get(), name, 0));
    return write_number(Number(gcry_sexp_nth_mpi(member.get(), 1, GCRYMPI_FMT_USG)));
}

/// RFC 8032 wants the second half of a signature below the group's order, which libgcrypt does not check.
bool is_reduced(std::string_view little_endian) {
    // Ed25519 stores the number with its lowest byte first, so the bytes are reversed for
    // `read_number`. Without this check, s plus the order would pass as a second signature for the
    // same message.
    gcry_ctx_t curve = nullptr;
    require(gcry_mpi_ec_new(&curve, nullptr, "Ed25519"));
    return is_below(read_number(std::string(little_endian.rbegin(), little_endian.rend())), "n", Curve(curve));
}

}  // namespace

// Checks nothing itself. `from_scalar` is the one caller, and it guarantees a scalar from 1 to n -
// 1 and the public key that belongs to it.
P256Key::P256Key(std::string_view scalar, std::string public_key)
    : scalar_(scalar), public_key_(std::move(public_key)) {}

P256Key P256Key::generate() {
    // One draw in four thousand million is out of range.
    while (true) {
        // An unfit draw is thrown away, not reduced, so that no scalar is likelier than another.
        if (auto key = from_scalar(random_bytes(kP256ScalarBytes))) return *std::move(key);
    }
}

std::optional<P256Key> P256Key::from_scalar(std::string_view scalar) {
    // Zero has to be refused before `read_secret`, which would abort on it.
    if (scalar.size() != kP256ScalarBytes || scalar.find_first_not_of('\0') == scalar.npos) return std::nullopt;
    const Curve curve = open_p256();
    const Number secret = read_secret(scalar);
    if (!is_below(secret, "n", curve)) return std::nullopt;
    const Point generator(gcry_mpi_ec_get_point("g", curve.get(), 1));
    // The public key is the generator multiplied by the secret.
    return P256Key(scalar, multiply(secret, generator, curve));
}

std::optional<std::string> P256Key::agree(std::string_view peer_public_key) const {
    const Curve curve = open_p256();
    const Point peer = read_point(peer_public_key, curve);
    if (!peer) return std::nullopt;
    // The product is 0x04, x, y; the shared secret is x alone, the 32 bytes from index 1.
    return multiply(read_secret(scalar_), peer, curve).substr(1, kP256ScalarBytes);
}

std::string P256Key::sign(std::string_view message) const {
    const std::string digest = sha256(message);
    const Expression key = build("(private-key (ecc (curve %s) (d %m)))", kP256, read_secret(scalar_).get());
    // With rfc6979 the nonce is derived from the key and the digest, so signing the same message
    // twice gives the same signature.
    const Expression data = build("(data (flags rfc6979) (hash sha256 %b))", length_of(digest), digest.data());
    gcry_sexp_t made = nullptr;
    require(gcry_pk_sign(&made, data.get(), key.get()));
    const Expression signature(made);
    return number_in(signature, "r") + number_in(signature, "s");
}

// Input of the wrong size is refused before the library is touched. The longest message accepted
// has 268,435,455 bytes, the whole part of 2,147,483,647 / 8.
bool ed25519_verify(std::string_view public_key, std::string_view message, std::string_view signature) {
    if (public_key.size() != kEd25519KeyBytes || signature.size() != kEd25519SignatureBytes) return false;
    // libgcrypt counts the message's bits in an int.
    if (message.size() > std::numeric_limits<int>::max() / 8) return false;
    // Needed ahead of `is_reduced`, which calls libgcrypt without starting it.
    gcrypt::start();
    const std::string_view r = signature.substr(0, kEd25519SignatureBytes / 2);
    const std::string_view s = signature.substr(kEd25519SignatureBytes / 2);
    if (!is_reduced(s)) return false;
    const Expression key =
        build("(public-key (ecc (curve Ed25519) (flags eddsa) (q %b)))", length_of(public_key), public_key.data());
    const Expression data =
        build("(data (flags eddsa) (hash-algo sha512) (value %b))", length_of(message), gcrypt::data(message));
    const Expression value = build("(sig-val (eddsa (r %b) (s %b)))", length_of(r), r.data(), length_of(s), s.data());
    // Every error counts as a refusal, so a malformed key gives false just as a wrong signature
    // does.
    return gcry_pk_verify(value.get(), data.get(), key.get()) == 0;
}

}  // namespace quillet
