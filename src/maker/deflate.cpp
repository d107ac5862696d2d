#include "maker/deflate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace maker {

namespace {

constexpr int kMaxBits = 15;           // The longest Huffman code the format has.
constexpr std::size_t kWindow = 32768; // How far back a distance reaches, bytes.
constexpr int kMinMatch = 3, kMaxMatch = 258;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of its code-length code.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}();

std::uint32_t reverseBits(std::uint32_t code, int length) {
    std::uint32_t r = 0;
    for (int i = 0; i < length; ++i, code >>= 1)
        r = (r << 1) | (code & 1);
    return r;
}

// --- reading ---------------------------------------------------------------------------------

/// Bits of the input, least significant first. Past the end it reads zeros but counts none,
/// so a code or a field that needs them is told apart as cut short.
class BitReader {
public:
    BitReader(std::string_view in, std::size_t at)
        : p_(reinterpret_cast<const unsigned char*>(in.data())), n_(in.size()), pos_(at) {}

    void fill() {
        while (count_ <= 56 && pos_ < n_) {
            buf_ |= std::uint64_t{p_[pos_++]} << count_;
            count_ += 8;
        }
    }
    int available() const { return count_; }
    std::uint32_t peek() const { return static_cast<std::uint32_t>(buf_); }
    void drop(int bits) {
        buf_ >>= bits;
        count_ -= bits;
    }
    /// `bits` (at most 16) into `value`; false when the input ends first.
    bool take(int bits, std::uint32_t& value) {
        fill();
        if (count_ < bits)
            return false;
        value = static_cast<std::uint32_t>(buf_ & ((std::uint64_t{1} << bits) - 1));
        drop(bits);
        return true;
    }
    /// Drops the rest of the byte and hands back the whole bytes read ahead, so that byte()
    /// reads straight from the input.
    void alignToByte() {
        drop(count_ % 8);
        pos_ -= static_cast<std::size_t>(count_ / 8);
        buf_ = 0;
        count_ = 0;
    }
    std::size_t bytePos() const { return pos_; }
    std::size_t bytesLeft() const { return n_ - pos_; }
    const unsigned char* here() const { return p_ + pos_; }
    void skipBytes(std::size_t k) { pos_ += k; }

private:
    const unsigned char* p_;
    std::size_t n_;
    std::size_t pos_;
    std::uint64_t buf_ = 0;
    int count_ = 0;
};

/// A canonical Huffman code as one table indexed by the next `bits` input bits (reversed
/// codes repeat through it): each entry the symbol << 4 | the code's length, 0 where no code
/// begins.
struct Huffman {
    std::vector<std::uint16_t> table;
    int bits = 0;
};

enum class Decoded { ok, cutShort, damaged };

/// Builds the code of `lengths`, or false for lengths that are no code: over-subscribed ones,
/// and incomplete ones except a single code of one bit, which the format allows for distances
/// (and which zlib takes for literals as well). All lengths zero is a code that matches
/// nothing.
bool buildHuffman(const std::uint8_t* lengths, int n, bool codeLengthCode, Huffman& h) {
    std::array<int, kMaxBits + 1> count{};
    for (int i = 0; i < n; ++i)
        ++count[lengths[i]];
    count[0] = 0;
    int most = kMaxBits;
    while (most > 0 && count[static_cast<std::size_t>(most)] == 0)
        --most;
    h.bits = most;
    h.table.assign(std::size_t{1} << most, 0);
    if (most == 0)
        return true;
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left = (left << 1) - count[static_cast<std::size_t>(len)];
        if (left < 0)
            return false;
    }
    if (left > 0 && (codeLengthCode || most != 1))
        return false;
    std::array<std::uint32_t, kMaxBits + 2> next{};
    for (int len = 1, code = 0; len <= kMaxBits; ++len) {
        code = (code + count[static_cast<std::size_t>(len - 1)]) << 1;
        next[static_cast<std::size_t>(len)] = static_cast<std::uint32_t>(code);
    }
    for (int sym = 0; sym < n; ++sym) {
        const int len = lengths[sym];
        if (!len)
            continue;
        const std::uint32_t reversed = reverseBits(next[static_cast<std::size_t>(len)]++, len);
        const auto entry = static_cast<std::uint16_t>((sym << 4) | len);
        for (std::size_t i = reversed; i < h.table.size(); i += std::size_t{1} << len)
            h.table[i] = entry;
    }
    return true;
}

Decoded decode(BitReader& in, const Huffman& h, int& symbol) {
    in.fill();
    const std::uint16_t entry =
        h.bits ? h.table[in.peek() & ((std::uint32_t{1} << h.bits) - 1)] : std::uint16_t{0};
    const int len = entry & 15;
    if (!entry || len > in.available())
        return in.available() < h.bits ? Decoded::cutShort : Decoded::damaged;
    in.drop(len);
    symbol = entry >> 4;
    return Decoded::ok;
}

class Inflater {
public:
    Inflater(std::string_view in, unsigned char* out, std::size_t size)
        : in_(in, 2), out_(out), size_(size) {}

    InflateStatus run() {
        for (bool last = false; !last;) {
            std::uint32_t head = 0;
            if (!in_.take(3, head))
                return InflateStatus::cutShort;
            last = head & 1;
            InflateStatus s = InflateStatus::damaged;
            switch (head >> 1) {
            case 0:
                s = stored();
                break;
            case 1:
                s = fixed();
                break;
            case 2:
                s = dynamic();
                break;
            default:
                break;
            }
            if (s != InflateStatus::ok)
                return s;
        }
        in_.alignToByte();
        if (in_.bytesLeft() < 4)
            return InflateStatus::cutShort;
        const unsigned char* a = in_.here();
        const std::uint32_t expected = (std::uint32_t{a[0]} << 24) | (std::uint32_t{a[1]} << 16) |
                                       (std::uint32_t{a[2]} << 8) | a[3];
        in_.skipBytes(4);
        if (expected != adler32({reinterpret_cast<const char*>(out_), written_}))
            return InflateStatus::damaged;
        return written_ == size_ ? InflateStatus::ok : InflateStatus::tooShort;
    }
    std::size_t consumed() const { return in_.bytePos(); }

private:
    InflateStatus stored() {
        in_.alignToByte();
        if (in_.bytesLeft() < 4)
            return InflateStatus::cutShort;
        const unsigned char* h = in_.here();
        const std::size_t len = h[0] | (std::size_t{h[1]} << 8);
        const std::size_t inverse = h[2] | (std::size_t{h[3]} << 8);
        if ((len ^ 0xffff) != inverse)
            return InflateStatus::damaged;
        in_.skipBytes(4);
        if (in_.bytesLeft() < len)
            return InflateStatus::cutShort;
        if (size_ - written_ < len)
            return InflateStatus::overlong;
        std::copy(in_.here(), in_.here() + len, out_ + written_);
        written_ += len;
        in_.skipBytes(len);
        return InflateStatus::ok;
    }

    InflateStatus fixed() {
        static const std::pair<Huffman, Huffman> codes = [] {
            std::array<std::uint8_t, 288> lit{};
            std::fill(lit.begin(), lit.begin() + 144, 8);
            std::fill(lit.begin() + 144, lit.begin() + 256, 9);
            std::fill(lit.begin() + 256, lit.begin() + 280, 7);
            std::fill(lit.begin() + 280, lit.end(), 8);
            std::array<std::uint8_t, 32> dist{};
            dist.fill(5);
            std::pair<Huffman, Huffman> c;
            buildHuffman(lit.data(), 288, false, c.first);
            buildHuffman(dist.data(), 32, false, c.second);
            return c;
        }();
        return huffmanBlock(codes.first, codes.second);
    }

    InflateStatus dynamic() {
        std::uint32_t hlit = 0, hdist = 0, hclen = 0;
        if (!in_.take(5, hlit) || !in_.take(5, hdist) || !in_.take(4, hclen))
            return InflateStatus::cutShort;
        const int nlen = static_cast<int>(hlit) + 257, ndist = static_cast<int>(hdist) + 1;
        if (nlen > 286 || ndist > 30)
            return InflateStatus::damaged;
        std::array<std::uint8_t, 19> clens{};
        for (std::uint32_t i = 0; i < hclen + 4; ++i) {
            std::uint32_t v = 0;
            if (!in_.take(3, v))
                return InflateStatus::cutShort;
            clens[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(v);
        }
        Huffman clcode;
        if (!buildHuffman(clens.data(), 19, true, clcode))
            return InflateStatus::damaged;
        std::array<std::uint8_t, 286 + 30> lengths{};
        for (int i = 0; i < nlen + ndist;) {
            int sym = 0;
            if (const Decoded d = decode(in_, clcode, sym); d != Decoded::ok)
                return d == Decoded::cutShort ? InflateStatus::cutShort : InflateStatus::damaged;
            if (sym < 16) {
                lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(sym);
                continue;
            }
            std::uint32_t extra = 0;
            std::uint8_t value = 0;
            int repeat = 0;
            if (sym == 16) {
                if (i == 0)
                    return InflateStatus::damaged; // Nothing to repeat.
                value = lengths[static_cast<std::size_t>(i - 1)];
                if (!in_.take(2, extra))
                    return InflateStatus::cutShort;
                repeat = 3 + static_cast<int>(extra);
            } else if (sym == 17) {
                if (!in_.take(3, extra))
                    return InflateStatus::cutShort;
                repeat = 3 + static_cast<int>(extra);
            } else {
                if (!in_.take(7, extra))
                    return InflateStatus::cutShort;
                repeat = 11 + static_cast<int>(extra);
            }
            if (i + repeat > nlen + ndist)
                return InflateStatus::damaged;
            std::fill_n(lengths.begin() + i, repeat, value);
            i += repeat;
        }
        if (lengths[256] == 0)
            return InflateStatus::damaged; // No end of block.
        Huffman lit, dist;
        if (!buildHuffman(lengths.data(), nlen, false, lit) ||
            !buildHuffman(lengths.data() + nlen, ndist, false, dist))
            return InflateStatus::damaged;
        return huffmanBlock(lit, dist);
    }

    /// The literals and copies of one Huffman block, up to its end code.
    InflateStatus huffmanBlock(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            int sym = 0;
            if (const Decoded d = decode(in_, lit, sym); d != Decoded::ok)
                return d == Decoded::cutShort ? InflateStatus::cutShort : InflateStatus::damaged;
            if (sym < 256) {
                if (written_ == size_)
                    return InflateStatus::overlong;
                out_[written_++] = static_cast<unsigned char>(sym);
                continue;
            }
            if (sym == 256)
                return InflateStatus::ok;
            sym -= 257;
            if (sym >= 29)
                return InflateStatus::damaged;
            std::uint32_t extra = 0;
            if (!in_.take(kLengthExtra[static_cast<std::size_t>(sym)], extra))
                return InflateStatus::cutShort;
            const std::size_t length = kLengthBase[static_cast<std::size_t>(sym)] + extra;
            int dsym = 0;
            if (const Decoded d = decode(in_, dist, dsym); d != Decoded::ok)
                return d == Decoded::cutShort ? InflateStatus::cutShort : InflateStatus::damaged;
            if (dsym >= 30)
                return InflateStatus::damaged;
            if (!in_.take(kDistanceExtra[static_cast<std::size_t>(dsym)], extra))
                return InflateStatus::cutShort;
            const std::size_t distance = kDistanceBase[static_cast<std::size_t>(dsym)] + extra;
            if (distance > written_)
                return InflateStatus::damaged; // Before the start of the output.
            if (size_ - written_ < length)
                return InflateStatus::overlong;
            // Byte by byte: a copy may overlap what it is writing (a run).
            const unsigned char* from = out_ + written_ - distance;
            for (std::size_t k = 0; k < length; ++k)
                out_[written_ + k] = from[k];
            written_ += length;
        }
    }

    BitReader in_;
    unsigned char* out_;
    std::size_t size_;
    std::size_t written_ = 0;
};

// --- writing ---------------------------------------------------------------------------------

class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void put(std::uint32_t value, int bits) {
        buf_ |= std::uint64_t{value} << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.push_back(static_cast<char>(buf_ & 0xff));
            buf_ >>= 8;
            count_ -= 8;
        }
    }
    void flush() {
        if (count_ > 0)
            put(0, 8 - count_);
    }

private:
    std::string& out_;
    std::uint64_t buf_ = 0;
    int count_ = 0;
};

struct FixedCodes {
    std::array<std::uint16_t, 288> lit{}; // Reversed, ready to write.
    std::array<std::uint8_t, 288> litBits{};
    std::array<std::uint8_t, kMaxMatch + 1> lengthSymbol{}; // Less 257.
};

const FixedCodes& fixedCodes() {
    static const FixedCodes codes = [] {
        FixedCodes c;
        for (int sym = 0; sym < 288; ++sym) {
            int code = 0, bits = 0;
            if (sym < 144) {
                code = 0x30 + sym;
                bits = 8;
            } else if (sym < 256) {
                code = 0x190 + sym - 144;
                bits = 9;
            } else if (sym < 280) {
                code = sym - 256;
                bits = 7;
            } else {
                code = 0xc0 + sym - 280;
                bits = 8;
            }
            c.lit[static_cast<std::size_t>(sym)] =
                static_cast<std::uint16_t>(reverseBits(static_cast<std::uint32_t>(code), bits));
            c.litBits[static_cast<std::size_t>(sym)] = static_cast<std::uint8_t>(bits);
        }
        for (int s = 0; s < 29; ++s) {
            const int last =
                s + 1 < 29 ? kLengthBase[static_cast<std::size_t>(s + 1)] - 1 : kMaxMatch;
            for (int len = kLengthBase[static_cast<std::size_t>(s)]; len <= last; ++len)
                c.lengthSymbol[static_cast<std::size_t>(len)] = static_cast<std::uint8_t>(s);
        }
        // 258 has a code of its own, not the last of 227-257's range.
        c.lengthSymbol[kMaxMatch] = 28;
        return c;
    }();
    return codes;
}

void putLiteral(BitWriter& w, const FixedCodes& c, int sym) {
    w.put(c.lit[static_cast<std::size_t>(sym)], c.litBits[static_cast<std::size_t>(sym)]);
}

void putMatch(BitWriter& w, const FixedCodes& c, int length, std::size_t distance) {
    const int s = c.lengthSymbol[static_cast<std::size_t>(length)];
    putLiteral(w, c, 257 + s);
    w.put(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(s)]),
          kLengthExtra[static_cast<std::size_t>(s)]);
    const auto d = static_cast<std::size_t>(
        std::upper_bound(kDistanceBase.begin(), kDistanceBase.end(), distance) -
        kDistanceBase.begin() - 1);
    w.put(reverseBits(static_cast<std::uint32_t>(d), 5), 5);
    w.put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

void fixedBlock(std::string_view bytes, BitWriter& w) {
    constexpr int kHashBits = 15;
    constexpr int kChain = 32; // Candidates tried per position: speed against size.
    const FixedCodes& c = fixedCodes();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int64_t> prev(kWindow, -1);
    const auto hash = [p](std::size_t i) {
        const std::uint32_t v =
            p[i] | (std::uint32_t{p[i + 1]} << 8) | (std::uint32_t{p[i + 2]} << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    const auto insert = [&](std::size_t i) {
        if (i + kMinMatch > n)
            return;
        const auto h = hash(i);
        prev[i % kWindow] = head[h];
        head[h] = static_cast<std::int64_t>(i);
    };
    w.put(1, 1); // The last block,
    w.put(1, 2); // of fixed codes.
    for (std::size_t i = 0; i < n;) {
        int best = 0;
        std::size_t bestDistance = 0;
        if (i + kMinMatch <= n) {
            const std::size_t most = std::min<std::size_t>(kMaxMatch, n - i);
            std::int64_t at = head[hash(i)];
            for (int tries = 0; at >= 0 && tries < kChain; ++tries) {
                const auto j = static_cast<std::size_t>(at);
                if (i - j > kWindow - 1)
                    break;
                std::size_t len = 0;
                while (len < most && p[j + len] == p[i + len])
                    ++len;
                if (static_cast<int>(len) > best) {
                    best = static_cast<int>(len);
                    bestDistance = i - j;
                    if (len == most)
                        break;
                }
                const std::int64_t before = prev[j % kWindow];
                if (before >= at)
                    break; // The ring slot was reused by a later position.
                at = before;
            }
        }
        if (best >= kMinMatch) {
            putMatch(w, c, best, bestDistance);
            for (int k = 0; k < best; ++k)
                insert(i + static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(best);
        } else {
            putLiteral(w, c, p[i]);
            insert(i);
            ++i;
        }
    }
    putLiteral(w, c, 256);
    w.flush();
}

void storedBlocks(std::string_view bytes, std::string& out) {
    constexpr std::size_t kMost = 65535;
    std::size_t at = 0;
    do {
        const std::size_t len = std::min(kMost, bytes.size() - at);
        const bool last = at + len == bytes.size();
        out.push_back(last ? '\x01' : '\x00'); // The block's header, padded to its byte.
        out.push_back(static_cast<char>(len & 0xff));
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(~len & 0xff));
        out.push_back(static_cast<char>((~len >> 8) & 0xff));
        out.append(bytes.substr(at, len));
        at += len;
    } while (at < bytes.size());
}

} // namespace

std::uint32_t adler32(std::string_view bytes) {
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kRun = 5552; // The most bytes before the sums must be reduced.
    std::uint32_t a = 1, b = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t left = bytes.size(); left > 0;) {
        const std::size_t run = std::min(left, kRun);
        for (std::size_t i = 0; i < run; ++i) {
            a += p[i];
            b += a;
        }
        a %= kBase;
        b %= kBase;
        p += run;
        left -= run;
    }
    return (b << 16) | a;
}

std::uint32_t crc32Of(std::string_view bytes) {
    std::uint32_t c = 0xffffffffu;
    for (const char ch : bytes)
        c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

Inflated inflateZlib(std::string_view in, unsigned char* out, std::size_t size) {
    if (in.size() < 2)
        return {InflateStatus::cutShort, 0};
    const auto cmf = static_cast<unsigned char>(in[0]), flg = static_cast<unsigned char>(in[1]);
    // Deflate with a window of at most 32 KiB, a valid check, and no preset dictionary.
    if ((cmf & 15) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20))
        return {InflateStatus::damaged, 0};
    Inflater inflater(in, out, size);
    const InflateStatus status = inflater.run();
    return {status, inflater.consumed()};
}

std::string deflateZlib(std::string_view bytes, DeflateBlocks blocks) {
    std::string out = "\x78\x01"; // Deflate, 32 KiB window, no dictionary; its check.
    if (blocks == DeflateBlocks::stored) {
        storedBlocks(bytes, out);
    } else {
        BitWriter w(out);
        fixedBlock(bytes, w);
    }
    const std::uint32_t a = adler32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((a >> shift) & 0xff));
    return out;
}

} // namespace maker
