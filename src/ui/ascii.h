// Case conversion of typed text and keys: only the ASCII letters change, so
// that keys and bytes beyond them pass through as they are.
#pragma once

inline char ascii_upper(int key)
{
    return (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : static_cast<char>(key);
}

inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline void ascii_lower_in_place(char* text)
{
    for (; *text != '\0'; ++text)
        *text = ascii_lower(*text);
}
