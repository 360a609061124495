// The terminal backend's input, for its other files: the key wait, and the
// typed-ahead input thrown away.
#pragma once

namespace terminal_detail {

// The backend's next_key: the next key decoded from the typed bytes, with
// the signals' notes taken up while it waits (see console_backend).
int terminal_next_key(int timeout_ms);

// The backend's discard_typed: a job in the background waits first.
void terminal_discard_typed();

// Throws away what was typed and not yet taken, bytes and keys.
void discard_typed_input();

}  // namespace terminal_detail
