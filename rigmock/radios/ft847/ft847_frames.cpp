// The FT-847 framer: five bytes make a command, a long silence starts the count again.
#include "rigmock/radios/ft847/ft847_frames.h"

namespace rigmock::ft847 {

void Ft847Frames::feed(std::string_view bytes, std::vector<Command>& out, double now) {
    if (bytes.empty()) {
        return;
    }
    last_byte_at_ = now;
    for (const char byte : bytes) {
        partial_.bytes[size_++] = byte;
        if (size_ == COMMAND_BYTES) {
            out.push_back(partial_);
            size_ = 0;
        }
    }
}

bool Ft847Frames::expire(double now) {
    if (size_ == 0 || now - last_byte_at_ <= EXPIRY_SECONDS) {
        return false;
    }
    dropped_ = DiscardedFrame({partial_.bytes.data(), size_});
    size_ = 0;
    return true;
}

}  // namespace rigmock::ft847
