// FNV-1a over 64 bits: a small hash in which any changed byte changes the
// value. The signature of the computer's choices and the checksum of the
// network's weights are both made with it.
#pragma once

#include <cstdint>

struct fnv_hash {
    static constexpr std::uint64_t OFFSET = 14695981039346656037ULL;
    static constexpr std::uint64_t PRIME = 1099511628211ULL;

    std::uint64_t value = OFFSET;

    void mix_byte(std::uint8_t byte)
    {
        value ^= byte;
        value *= PRIME;
    }

    // The low 16 bits of a number, low byte first: every count, die and
    // code the signature hashes fits.
    void mix(int v)
    {
        const auto u = static_cast<std::uint16_t>(v);
        mix_byte(static_cast<std::uint8_t>(u & 0xff));
        mix_byte(static_cast<std::uint8_t>(u >> 8));
    }

    // Four bytes, low first.
    void mix_word(std::uint32_t w)
    {
        for (int byte = 0; byte < 4; ++byte)
            mix_byte(static_cast<std::uint8_t>((w >> (8 * byte)) & 0xffu));
    }

    // A text and its end.
    void mix(const char* text)
    {
        for (; *text != '\0'; ++text)
            mix_byte(static_cast<std::uint8_t>(*text));
        mix_byte(0);
    }
};
