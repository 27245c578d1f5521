// A pointer for tests on a wlroots compositor: one virtual device for the whole run, moved and
// clicked by lines on standard input, each answered "ok" once the compositor has them.
//   move X Y        to layout position X, Y
//   click B         press and release button B (1 left, 2 middle, 3 right)
//   press B, release B
// Usage: velkor_pointer WIDTH HEIGHT (the layout's size)
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

// Holds the bound pointer manager, which on_global() sets while main() waits in its first
// roundtrip and which stays null if the compositor does not announce one. main() then creates a
// single pointer from it, answers one "ok" to say it is ready, and turns each input line into
// pointer requests. A roundtrip follows each valid command before its answer, so a caller that
// waits for the answer keeps its steps in order.
static struct zwlr_virtual_pointer_manager_v1* manager;

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

// Nothing to do, but the listener still needs a function here, because libwayland calls through it
// when a global goes away.
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

// Milliseconds from a clock that is never set back: 5 s and 250000000 ns give 5250. The cast wraps
// after about 49 days.
static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static uint32_t button_code(int button) {
    // Any number other than 2 or 3 becomes the left button.
    return button == 3 ? BTN_RIGHT : button == 2 ? BTN_MIDDLE : BTN_LEFT;
}

static void button(struct zwlr_virtual_pointer_v1* pointer, int which, int pressed) {
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), button_code(which),
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    // The frame marks the end of one group of events, so a press and its release arrive as
    // separate steps.
    zwlr_virtual_pointer_v1_frame(pointer);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: velkor_pointer WIDTH HEIGHT\n");
        return 2;
    }
    const unsigned width = (unsigned)atoi(argv[1]), height = (unsigned)atoi(argv[2]);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "velkor_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    // Globals are announced as events, so the manager can only be checked after this roundtrip has
    // delivered them.
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(stderr, "velkor_pointer: the compositor offers no zwlr_virtual_pointer_v1\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, NULL);
    wl_display_roundtrip(display);
    printf("ok\n");
    // Output to a pipe is buffered in full; without a flush the caller would wait for an answer
    // still held here.
    fflush(stdout);

    char line[256];
    // The loop, and with it the device, ends when standard input is closed.
    while (fgets(line, sizeof line, stdin)) {
        unsigned x, y;
        int which;
        if (sscanf(line, "move %u %u", &x, &y) == 2) {
            // The position counts relative to the given size: in a layout 1280 wide, x 640 is the
            // middle.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (sscanf(line, "click %d", &which) == 1) {
            button(pointer, which, 1);
            button(pointer, which, 0);
        } else if (sscanf(line, "press %d", &which) == 1) {
            button(pointer, which, 1);
        } else if (sscanf(line, "release %d", &which) == 1) {
            button(pointer, which, 0);
        } else {
            printf("unknown command\n");
            fflush(stdout);
            continue;
        }
        // A negative value means the connection failed, so no "ok" is sent.
        if (wl_display_roundtrip(display) < 0) return 1;
        printf("ok\n");
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    // Sends the destroy request and waits until it is handled before disconnecting.
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
