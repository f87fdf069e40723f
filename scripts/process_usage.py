"""What a running process costs, read from /proc: its CPU time and its wakeups (the voluntary and
involuntary context switches of every one of its threads). Shared by scripts/measure-performance and
scripts/measure-web."""

import os
import time

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system time of every thread the process ever had, from /proc/PID/stat."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def status(pid, field, task=None):
    path = f"/proc/{pid}/status" if task is None else f"/proc/{pid}/task/{task}/status"
    with open(path) as lines:
        for line in lines:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def thread_figures(pid):
    """{(thread id, name): (context switches, nanoseconds on a CPU)} of every thread now alive."""
    figures = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                name = "main thread" if int(task) == pid else f"{comm.read().strip()} {task}"
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                on_cpu = int(schedstat.read().split()[0])
            figures[(task, name)] = (status(pid, "voluntary_ctxt_switches", task) +
                                     status(pid, "nonvoluntary_ctxt_switches", task), on_cpu)
        except OSError:
            continue  # the thread ended meanwhile
    return figures


def load_average():
    return " ".join(f"{load:.2f}" for load in os.getloadavg())


class Usage:
    """The CPU share and the wakeups of one process over a stretch of time. The share comes from
    /proc/PID/stat; the same share summed from the threads' /proc schedstat stands beside it as a
    check (it misses only threads that ended in between)."""

    def __init__(self, pid):
        self.pid = pid
        self.threads = status(pid, "Threads")
        self.started = time.monotonic()
        self.cpu = cpu_seconds(pid)
        self.figures = thread_figures(pid)

    def sample(self):
        self.threads = max(self.threads, status(self.pid, "Threads"))

    def finish(self):
        elapsed = time.monotonic() - self.started
        self.share = (cpu_seconds(self.pid) - self.cpu) / elapsed * 100
        per_thread = {}
        on_cpu = 0
        for thread, (switches, nanoseconds) in thread_figures(self.pid).items():
            before = self.figures.get(thread, (0, 0))
            per_thread[thread[1]] = per_thread.get(thread[1], 0) + (switches - before[0]) / elapsed
            on_cpu += nanoseconds - before[1]
        self.scheduled_share = on_cpu / 1e9 / elapsed * 100
        self.wakeups = sum(per_thread.values())
        self.busiest = sorted(per_thread.items(), key=lambda item: -item[1])[:3]
        return self

    def line(self):
        threads = ", ".join(f"{name} {rate:.1f}" for name, rate in self.busiest if rate >= 0.05)
        return (f"CPU {self.share:.2f}% of one core (threads' schedstat {self.scheduled_share:.2f}%), "
                f"{self.wakeups:.1f} wakeups/s ({threads or 'none'})")
