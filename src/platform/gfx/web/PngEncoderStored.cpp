/*
 * Builds a PNG in memory: pixels become RGB rows, the rows go into a zlib stream, and each part is
 * framed as a chunk with its length and checksum. Alpha is not written, and a null bitmap gives an
 * empty string.
 */
#include "platform/gfx/PngEncoder.h"

#include "platform/gfx/PixelFormat.h"

#include <array>
#include <cstdint>

// PNG without a compression library: the image data goes into stored
// (uncompressed) deflate blocks, which every PNG reader accepts.

namespace pv::gfx {

namespace {

// A stored block keeps its length in 16 bits.
constexpr size_t kMaxStoredBlock = 65535;

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Reading the bytes as unsigned char keeps values from 128 up from being sign-extended.
uint32_t Crc(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, whereas the checksum covers type and data.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    PutBigEndian(out, Crc(body));
}

// Each row: filter type 0, then red, green, blue.
std::string RawRows(const Bitmap& bitmap) {
    std::string raw;
    raw.reserve(static_cast<size_t>(bitmap.Width() * 3 + 1) * bitmap.Height());
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        raw += '\0';
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            Color c = bitmap.GetPixel(x, y);
            raw += static_cast<char>(RedOf(c));
            raw += static_cast<char>(GreenOf(c));
            raw += static_cast<char>(BlueOf(c));
        }
    }
    return raw;
}

// For 70000 bytes this writes a block of 65535 flagged 0 and one of 4465 flagged 1, the flag
// marking the last. Each length goes low byte first, followed by its complement: 4465 gives 71 11
// 8E EE in hexadecimal. The do loop writes one empty final block for empty input.
std::string StoredDeflate(std::string_view raw) {
    std::string z("\x78\x01", 2);
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    size_t at = 0;
    do {
        size_t n = std::min(kMaxStoredBlock, raw.size() - at);
        z += static_cast<char>(at + n == raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw.substr(at, n));
        at += n;
    } while (at < raw.size());
    // The Adler-32 sum covers the raw bytes, not the block headers, and is big-endian unlike the
    // lengths.
    PutBigEndian(z, (b << 16) | a);
    return z;
}

} // namespace

std::string EncodePng(const Bitmap& bitmap) {
    if (bitmap.IsNull())
        return {};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(bitmap.Width()));
    PutBigEndian(header, static_cast<uint32_t>(bitmap.Height()));
    // The explicit length is needed because the literal contains zero bytes.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredDeflate(RawRows(bitmap)));
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace pv::gfx
