"""CPU time per render of the picture that a press of "描く" at degree 50 draws, by matplotlib.

The peer that bench/press_cost compares the window with: matplotlib's Agg backend renders, off
screen into an in-memory buffer of 1020 x 462 pixels, what the window's graph area shows after
start-up and 50 presses: the dotted silver grid at graduation 100 with the origin at the centre,
the black axes, 1/(1-x) in blue (3 pixels wide) and its partial sum of index 50,
1 + x + ... + x^50, in red (2 pixels wide), 3000 samples each over -6 <= x <= 6. As in the
window, a sample joins the one before only when it lies strictly inside -6 < y < 6.

One render is what a plotter built on matplotlib does for a new picture: the figure and its
axes stay; the axes are cleared, the samples computed (numpy), the grid, axes and curves plotted
and the figure drawn into the canvas's buffer. Prints the CPU time (process time) per render in
microseconds, the median of RUNS batches of RENDERS renders; with --png FILE it saves one render.
With --serve it reads a number of renders per line from its input and answers each with the CPU
time per render of that many, so that a caller can interleave its batches with its own.
Usage: /usr/bin/python3 bench/matplotlib_peer.py [renders] [runs] [--png FILE]
       /usr/bin/python3 bench/matplotlib_peer.py --serve
"""

import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

WIDTH, HEIGHT = 1020, 462
ORIGIN_X, ORIGIN_Y = 510, 231
GRADUATION = 100
SAMPLES = 3000
LOW, HIGH = -6.0, 6.0  # the band of twice the visible rows
X_MIN, X_MAX = -6, 6
Y_MIN, Y_MAX = -3, 3
DPI = 100
POINT = 72.0 / DPI  # one pixel in points


def samples(f):
    """x and f(x), with NaN breaks where the window lifts its pen."""
    x = np.linspace(X_MIN, X_MAX, SAMPLES + 1)
    with np.errstate(divide="ignore", over="ignore", invalid="ignore"):
        y = f(x)
    inside = (LOW < y) & (y < HIGH)
    # A sample outside the band starts a stroke when the next one is inside; any other such
    # sample draws nothing. A start is cut from the sample before it.
    starts = np.flatnonzero(~inside[:-1] & inside[1:])
    y = np.where(inside, y, np.nan)
    y[starts] = f(x[starts])
    return np.insert(x, starts, np.nan), np.insert(y, starts, np.nan)


def reciprocal(x):
    return 1.0 / (1.0 - x)


def partial_sum_50(x):
    y = np.zeros_like(x)
    for _ in range(51):  # Horner: ((x + 1) x + 1) x ... + 1
        y = y * x + 1.0
    return y


def figure():
    """The figure of the graph area: one axes filling the 1020 x 462 pixels of the canvas."""
    # A quarter pixel more: the canvas size is the figure size in pixels rounded down.
    size = ((WIDTH + 0.25) / DPI, (HEIGHT + 0.25) / DPI)
    fig = plt.figure(figsize=size, dpi=DPI, facecolor="white")
    fig.add_axes((0, 0, 1, 1))
    return fig


def render(fig):
    """One picture from scratch, as a press of the button draws it, into the canvas's buffer."""
    ax = fig.axes[0]
    ax.clear()
    ax.set_axis_off()
    # Column c shows x = (c - ORIGIN_X) / GRADUATION; row r shows y = (ORIGIN_Y - r) / ...
    ax.set_xlim(-ORIGIN_X / GRADUATION, (WIDTH - ORIGIN_X) / GRADUATION)
    ax.set_ylim((ORIGIN_Y - HEIGHT) / GRADUATION, ORIGIN_Y / GRADUATION)
    dotted = dict(color="silver", linewidth=POINT, linestyle=(0, (1, 1)))
    for i in range(X_MIN, X_MAX + 1):
        ax.plot([i, i], [Y_MIN, Y_MAX], **dotted)
    for j in range(Y_MIN, Y_MAX + 1):
        ax.plot([X_MIN, X_MAX], [j, j], **dotted)
    ax.plot([0, 0], [Y_MIN, Y_MAX], color="black", linewidth=POINT)
    ax.plot([X_MIN, X_MAX], [0, 0], color="black", linewidth=POINT)
    ax.plot(*samples(reciprocal), color="blue", linewidth=3 * POINT, solid_capstyle="round")
    ax.plot(*samples(partial_sum_50), color="red", linewidth=2 * POINT, solid_capstyle="round")
    fig.canvas.draw()
    return fig.canvas.buffer_rgba()


def cpu_per_render_us(fig, renders):
    start = time.process_time()
    for _ in range(renders):
        render(fig)
    return (time.process_time() - start) / renders * 1e6


def serve(fig):
    for line in sys.stdin:
        print(f"{cpu_per_render_us(fig, int(line)):.0f}", flush=True)


def main():
    args = sys.argv[1:]
    png = None
    if "--png" in args:
        at = args.index("--png")
        png = args[at + 1]
        del args[at : at + 2]
    serving = "--serve" in args
    if serving:
        args.remove("--serve")
    renders = int(args[0]) if len(args) > 0 else 100
    runs = int(args[1]) if len(args) > 1 else 3
    fig = figure()
    size = fig.canvas.get_width_height()
    if size != (WIDTH, HEIGHT):
        sys.exit(f"matplotlib_peer: the canvas is {size}, not {WIDTH} x {HEIGHT}")
    render(fig)  # warm up
    if png:
        fig.savefig(png, dpi=DPI)
    if serving:
        serve(fig)
        return
    results = [cpu_per_render_us(fig, renders) for _ in range(runs)]
    print(f"median: {statistics.median(results):.0f} us CPU per render")


if __name__ == "__main__":
    main()
