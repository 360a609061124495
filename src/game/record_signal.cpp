// Keeping the game under way ready for a signal. The handler can take no
// lock and may come at any moment, so what it reads is never changed while
// it may read it: the text is kept in a buffer that only grows (a larger one
// is filled before it is shown), and the handler reads one of two views of
// it, the one `shown` names; the main code fills the other and then turns
// `shown` to it in one atomic store.
#include "game/record_signal.h"

#include <atomic>
#include <cstring>
#include <memory>

#include "screen/ending_signal.h"

namespace {

struct view {
    off_t at = 0;                // after the whole games
    const char* bytes = nullptr;
    std::size_t length = 0;
    bool line_open = false;
};

struct kept_text {
    const record_file* file = nullptr;
    view views[2];
    std::atomic<int> shown{0};
    std::unique_ptr<char[]> buffer;
    std::unique_ptr<char[]> retired;  // the buffer last shown, until a view of the present one is
    std::size_t capacity = 0;
    std::size_t length = 0;  // bytes kept, shown or not
    off_t at = 0;
};
kept_text kept;

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the view's index");

void show(const view& v)
{
    const int next = 1 - kept.shown.load();
    kept.views[next] = v;
    kept.shown.store(next);
    if (v.bytes == kept.buffer.get())
        kept.retired.reset();  // no shown view names it any more
}

// The step taken from the handler of an ending signal.
void write_kept()
{
    const record_file* f = kept.file;
    if (f == nullptr)
        return;
    const view& v = kept.views[kept.shown.load()];
    write_record_at_signal(*f, v.at, std::string_view(v.bytes == nullptr ? "" : v.bytes, v.length), v.line_open);
}

}  // namespace

void start_keeping(const record_file& f)
{
    kept.file = &f;
    // The handler reads the file once the step is set: the compiler may
    // not move the store above after the one in set_ending_step.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    set_ending_step(write_kept);
}

void keep_whole(off_t whole)
{
    kept.at = whole;
    kept.length = 0;
    show(view{whole, kept.buffer.get(), 0, false});
}

void keep_more(std::string_view more)
{
    if (kept.length + more.size() > kept.capacity) {
        // The shown view may name the present buffer: it stays until a view
        // of the new one is shown. A buffer never shown goes at once.
        std::size_t capacity = kept.capacity == 0 ? 4096 : kept.capacity;
        while (capacity < kept.length + more.size())
            capacity *= 2;
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (kept.length > 0)
            std::memcpy(grown.get(), kept.buffer.get(), kept.length);
        if (kept.retired == nullptr)
            kept.retired = std::move(kept.buffer);
        kept.buffer = std::move(grown);
        kept.capacity = capacity;
    }
    if (!more.empty())
        std::memcpy(kept.buffer.get() + kept.length, more.data(), more.size());
    kept.length += more.size();
}

void keep_shown(bool line_open) { show(view{kept.at, kept.buffer.get(), kept.length, line_open}); }

void stop_keeping()
{
    set_ending_step(nullptr);
    kept.file = nullptr;
    keep_whole(0);
}
