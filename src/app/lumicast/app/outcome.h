#pragma once
// What a refusable command or operation did: it ran, or it was refused (or
// cancelled by the operator) and changed nothing the caller must follow up.

namespace lumicast::app {

enum class [[nodiscard]] Outcome{Done, Refused};

}  // namespace lumicast::app
