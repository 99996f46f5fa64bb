/*
 * Plays a prepared queue of keys, pastes, mouse events, pauses and hang-ups as if a user were at
 * the console. The builder methods append to the queue and return the host for chaining; nextKey
 * consumes it from the front. Time is virtual: only idle and beep advance it, so a pause ends
 * through repeated idle calls.
 */
#include "console/script_host.h"

#include "console/key_codes.h"

ScriptHost& ScriptHost::key(KeyCode key) {
    events.push_back({key, 0});
    return *this;
}

ScriptHost& ScriptHost::keys(std::initializer_list<KeyCode> list) {
    for (KeyCode k : list) key(k);
    return *this;
}

ScriptHost& ScriptHost::type(const std::string& text) {
    // Through unsigned char, so that byte 0x82 gives key 0x0082 and is not sign-extended into
    // 0xFF82.
    for (char c : text) key(static_cast<KeyCode>(static_cast<unsigned char>(c)));
    return *this;
}

ScriptHost& ScriptHost::paste(const std::string& text) {
    ++pastes;
    for (char c : text) {
        events.push_back({static_cast<KeyCode>(static_cast<unsigned char>(c)), 0, -1, 0, pastes});
    }
    return *this;
}

ScriptHost& ScriptHost::mouse(const MouseEvent& event) {
    events.push_back({keys::mouse, 0, -1, 0, 0, event});
    return *this;
}

ScriptHost& ScriptHost::pause(int milliseconds) {
    events.push_back({0, milliseconds});
    return *this;
}

ScriptHost& ScriptHost::hangUp(int exitCode) {
    events.push_back({0, 0, -1, exitCode});
    return *this;
}

KeyCode ScriptHost::nextKey() {
    while (!events.empty()) {
        Event& front = events.front();
        // A stop is tested first because its key is 0 too. It is removed before the throw, so a
        // later call goes on with the next event.
        if (front.stopCode != 0) {
            int code = front.stopCode;
            events.pop_front();
            throw HostStop(code, true);
        }
        if (front.key != 0) {
            KeyCode key = front.key;
            lastPaste = front.paste;
            lastMouse = front.mouse;
            events.pop_front();
            return key;
        }
        // A pause starts counting when it first reaches the front, not when it was queued.
        if (front.endMs < 0) front.endMs = nowMs + front.pauseMs;
        if (nowMs < front.endMs) return 0;
        events.pop_front();
    }
    return 0;
}

// Tests read the console's screen directly: there is nothing to show.
void ScriptHost::present(const TextScreen&) {}

// The virtual clock moves in steps of idleStepMs whatever work is due: a step is short
// enough for every wait the program makes.
void ScriptHost::idle(int timeoutMs) {
    // A script that has run out ends the program here, without asking for a rescue, instead of
    // waiting forever.
    if (events.empty()) throw HostStop(stoppedCode);
    lastIdleTimeoutMs = timeoutMs;
    nowMs += idleStepMs;
}

void ScriptHost::beep(int frequency, int units) {
    beeps.push_back({frequency, units, nowMs});
    nowMs += units;
}

TimeOfDay ScriptHost::timeOfDay() {
    long ms = nowMs % (24L * 3600 * 1000);
    TimeOfDay t;
    t.hours = static_cast<int>(ms / 3600000);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.hundredths = static_cast<int>(ms / 10 % 100);
    return t;
}
