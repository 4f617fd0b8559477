// kavrel-sim's --link: the symbolic link to its own pseudo-terminal, made at start and removed at
// the end.
#pragma once

#include <string>

namespace kavrel::sim {

// Makes `link` point at `target`. A symbolic link whose target no longer exists (left by a
// simulator that was killed) is replaced; anything else at `link` is kept and refused. Gives the
// empty text, or a text naming the link and the reason.
std::string make_link(const std::string& link, const std::string& target);

// Removes `link` only while it still points at `target`, so another run's link is kept.
void remove_link(const std::string& link, const std::string& target);

}  // namespace kavrel::sim
