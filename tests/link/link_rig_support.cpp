/*
 * Plays both ends of a console link without hardware: the constructor opens the port on a fake
 * line, queue feeds the console side, and the peer methods put framed bytes on the line for a
 * later pass to deliver.
 */
#include "link_test_support.h"

namespace lumicast::testing {

LinkRig::LinkRig() {
    line = opener.addDevice("/dev/fake-com1");
    names.setDevice(0, "/dev/fake-com1");
    runtime.ConsolePort = 0;
    runtime.WorkOffline = 0;
    OpenConsolePort(console, runtime, opener, names);
}

bool LinkRig::queue(std::string_view message) {
    return QueueInterfaceMessage(console, runtime, hooks, Bytes(message));
}

void LinkRig::pass() {
    // Advance first, so bytes due on this pass are readable by its tick.
    line->advance();
    LinkTick(console, runtime, hooks);
}

void LinkRig::passes(int n) {
    for (int i = 0; i < n; ++i) pass();
}

std::string LinkRig::FrameText(std::string_view message) {
    return Text(BuildFrame(Bytes(message))->bytes);
}

void LinkRig::peerAcknowledges(std::uint16_t crc, int delayPasses) {
    line->send(BuildFrame(AcknowledgementMessage(crc))->bytes, delayPasses);
}

void LinkRig::peerSends(std::string_view message, int delayPasses) {
    line->send(BuildFrame(Bytes(message))->bytes, delayPasses);
}

}  // namespace lumicast::testing
