// The bits of a Position ID's or a Match ID's Base64 text in the key's
// order, read independently of the program's decoder: the fuzz targets
// check the decoder against it.
#pragma once

#include <cstring>

// Byte k / 8 of a key holds bit k at 1 << (k % 8), while Base64 spells each
// byte from its high bit down. The first `key_bits` bits are the key's;
// any after them (a Position ID's last 4) stay in the text's order. False
// when the text is not `Length` Base64 characters.
template <int Length>
bool id_bits(const char* text, int key_bits, bool bits[Length * 6])
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (std::strlen(text) != Length)
        return false;
    bool stream[Length * 6];
    for (int i = 0; i < Length; ++i) {
        const char* at = std::strchr(alphabet, text[i]);
        if (at == nullptr || *at == '\0')
            return false;
        const int value = static_cast<int>(at - alphabet);
        for (int b = 0; b < 6; ++b)
            stream[i * 6 + b] = ((value >> (5 - b)) & 1) != 0;
    }
    for (int k = 0; k < Length * 6; ++k)
        bits[k] = k < key_bits ? stream[(k / 8) * 8 + 7 - k % 8] : stream[k];
    return true;
}
