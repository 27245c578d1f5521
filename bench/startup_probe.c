/* Starts a program under X11 and reports the milliseconds from exec to the first mapped
 * top-level window, the program's resident memory one second after start, and the processor
 * time its threads spent by then (the scheduler's nanoseconds, not the clock ticks of
 * /proc/<pid>/stat, which are 10 ms):
 *   startup_probe <program> [args...]   ->   "<ms> <rss_kB> <cpu_ms>"                       */
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

/* The monotonic clock keeps a change of the system time out of the differences taken from it. */
static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The -1 stays when the status file cannot be opened or holds no VmRSS line, as for a process that
   has already ended. */
static long rss_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    fclose(f);
    return kb;
}

/* Adds up the first field of schedstat, nanoseconds on the processor, over the threads listed in
   /proc/<pid>/task. A thread that ends between the listing and the open adds nothing. */
static double cpu_ms(pid_t pid) {
    char path[96];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks) return -1;
    unsigned long long ns = 0;
    for (struct dirent* task; (task = readdir(tasks));) {
        if (task->d_name[0] == '.') continue;
        snprintf(path, sizeof path, "/proc/%d/task/%.16s/schedstat", (int)pid, task->d_name);
        FILE* f = fopen(path, "r");
        unsigned long long on_cpu = 0;
        if (f && fscanf(f, "%llu", &on_cpu) == 1) ns += on_cpu;
        if (f) fclose(f);
    }
    closedir(tasks);
    return ns / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: startup_probe program [args...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    /* Asked of the root, this mask reports the mapping of its direct children, the top-level
       windows. It is sent before the fork, and the flush keeps it from waiting in xcb's buffer
       while the program starts. */
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        /* Reached when execv fails. _exit leaves the parent's copied stdio buffers and exit
           handlers alone. */
        _exit(127);
    }
    double mapped = -1;
    xcb_generic_event_t* e;
    while (mapped < 0 && (e = xcb_wait_for_event(c))) {
        /* The mask drops the top bit, which marks events sent by another client. Override-redirect
           windows, such as menus and tooltips, do not count. */
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            !((xcb_map_notify_event_t*)e)->override_redirect)
            mapped = now_ms() - start;
        free(e);
    }
    /* A window mapped after 180 ms leaves 820 ms to wait; one that took over a second is measured
       at once. */
    const double wait = 1000 - (now_ms() - start);
    if (wait > 0) usleep((useconds_t)(wait * 1000));
    /* Both readings must come before the kill, since an ended process has no resident memory to
       report. */
    const long rss = rss_kb(pid);
    const double cpu = cpu_ms(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    xcb_disconnect(c);
    printf("%.1f %ld %.1f\n", mapped, rss, cpu);
    return mapped < 0;
}
