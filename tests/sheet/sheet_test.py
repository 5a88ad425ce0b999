#!/usr/bin/env python3
"""lcfilter --sheet, run as a user runs it, its PDF read back with poppler.

    sheet_test.py LCFILTER LCFILTER_CLI VERSION

For a few presses the sheet's text (pdftotext) must hold the calculation's
inputs, the verdict (with its reasons where the circuit is impractical),
and for every part of the circuit, in the row of its box: its designed
value to 4 significant digits with its unit, the part chosen, its turns
and tap. What each part is comes from lcfilter-cli --parts and --json, the
command line's own path through the parts. The page is one A4 page that
pdftoppm renders, its text set in IPA P Gothic. Wrong usage and a press's
warnings write no file.
"""

import csv
import datetime
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile

LCFILTER, CLI, VERSION = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def four_significant(value):
    """As a builder reads a value: 4 significant digits, fixed point."""
    decimals = max(0, 3 - math.floor(math.log10(abs(value))))
    return f"{value:.{decimals}f}"


def readable(value, unit):
    """The value and unit the parts list shows: nH below 0.1 uH, nF above 10000 pF."""
    if unit == "uH":
        return (four_significant(value * 1000), "nH") if value < 0.1 else (four_significant(value), "μH")
    return (four_significant(value / 1000), "nF") if value > 10000 else (four_significant(value), "pF")


def parts_rows(words, circuit):
    """lcfilter-cli --parts of a press or a designer, the rows of one circuit."""
    out = subprocess.run([CLI, "--parts", *words], capture_output=True, text=True, check=True).stdout
    return [r for r in csv.DictReader(io.StringIO(out)) if r["circuit"] == circuit]


def sheet(args, path):
    return subprocess.run([LCFILTER, "--sheet", path, *args], capture_output=True, text=True)


VERDICTS = {"ok": "製作可", "trimmer": "トリマー調整", "impractical": "製作困難"}

# A4 within the sheet's margins of 15 mm at either side, in points.
PAGE_LEFT, PAGE_RIGHT = 15 / 25.4 * 72, 595 - 15 / 25.4 * 72


def page_words(pdf):
    """Each page's words as pdftotext -bbox finds them: (text, x_min, y_min, x_max, y_max), in points."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = []
    for page in out.split("<page ")[1:]:
        pages.append([(m[5], float(m[1]), float(m[2]), float(m[3]), float(m[4])) for m in re.finditer(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', page)])
    return pages


def parts_table_words(pdf):
    """The words of the parts list: below its heading 部品表, above 調整手順 or the page's end."""
    for page in page_words(pdf):
        heading = next((w for w in page if w[0] == "部品表"), None)
        if heading is None:
            continue
        end = next((w[2] for w in page if w[0] == "調整手順" and w[2] > heading[4]), 842)
        return [w for w in page if heading[4] < w[2] < end]
    return []

# (words after --sheet FILE, the circuit, the inputs as the page names them)
PRESSES = [
    # several circuits: the one named
    (["--circuit", "ladder5", "chebyshev", "7", "0.3", "50"], "ladder5",
     ["中心周波数 7 MHz", "通過帯域 0.3 MHz", "インピーダンス 50 Ω"]),
    # the tapped coils of the Butterworth three-resonator section
    (["--circuit", "coupled3", "butterworth", "10", "1", "50"], "coupled3",
     ["中心周波数 10 MHz", "通過帯域 1 MHz", "インピーダンス 50 Ω"]),
    # one circuit, no --circuit needed; impractical, with its reasons
    (["band-stop", "1", "10", "50"], "band-stop", ["阻止帯域 1 MHz", "中心周波数 10 MHz", "インピーダンス 50 Ω"]),
    # a part that cannot be made: no curve of the parts as built
    (["--circuit", "ladder2", "chebyshev", "145", "10", "75"], "ladder2",
     ["中心周波数 145 MHz", "通過帯域 10 MHz", "インピーダンス 75 Ω"]),
    # the designers: a coupled-resonator band-pass with tapped end coils, an elliptic low-pass
    (["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "5", "--response", "chebyshev",
      "--ripple", "0.1", "--end", "tap"], "coupled", ["結合共振器BPF設計", "--f0 7.1", "--order 5", "--end tap"]),
    (["ladder", "--kind", "lowpass", "--response", "elliptic", "--order", "5", "--ripple", "0.1", "--stop-db", "50",
      "--fc", "30", "--r", "50"], "lowpass", ["LCフィルター設計", "--kind lowpass", "--fc 30", "--stop-db 50"]),
]

with tempfile.TemporaryDirectory() as tmp:
    for args, circuit, inputs in PRESSES:
        name = " ".join(args)
        pdf = os.path.join(tmp, circuit + ".pdf")
        run = sheet(args, pdf)
        check(run.returncode == 0, f"{name}: exit status {run.returncode}, stderr {run.stderr!r}")
        if run.returncode != 0:
            continue
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
        lines = text.splitlines()
        head = "\n".join(lines[:4])
        for words in inputs:
            check(words in head, f"{name}: the inputs say {words!r}")
        check(f"回路 {circuit}" in head, f"{name}: the circuit's id")
        check(f"lcfilter {VERSION}" in head and datetime.date.today().isoformat() in head,
              f"{name}: the version and the date")

        rows = parts_rows(args[2:] if args[0] == "--circuit" else args, circuit)
        check(rows, f"{name}: lcfilter-cli lists parts")
        verdict = rows[0]["verdict"]
        verdict_line = next((l for l in lines if "判定:" in l), "")
        check(f"判定: {VERDICTS[verdict]}" in verdict_line, f"{name}: the verdict {VERDICTS[verdict]} in {verdict_line!r}")
        check(any(r["tap"] for r in rows) == (circuit in ("coupled3", "coupled")), f"{name}: tapped coils where expected")
        if verdict == "impractical":
            check(len(verdict_line.split("判定: 製作困難:")[-1].strip()) > 0, f"{name}: the reasons of 製作困難")

        buildable = all(r["part"] != "none" for r in rows)
        check(("S21 部品値" in text) == buildable, f"{name}: the curve of the parts as built only when they can be made")
        if not buildable:
            check("作れない部品があるため曲線なし" in text, f"{name}: says why the parts have no curve")

        for r in rows:
            # The row ends with its box; a tapped coil's with both of its boxes, "Text52+Text55".
            box = r["box"]
            table = lines[next((i for i, l in enumerate(lines) if l.strip() == "部品表"), len(lines)):]
            row = next((l.split() for l in table if l.split() and l.split()[-1].split("+")[0] == box), None)
            check(row is not None, f"{name}: a row for {box}")
            if row is None:
                continue
            number, unit = readable(float(r["exact"]), r["unit"])
            at = row.index(number) if number in row else -1
            check(at >= 0 and row[at + 1] == unit, f"{name} {box}: {number} {unit} in {row}")
            if r["part"] != "none":
                # the core, the first fixed capacitor's value, or an air-core coil
                chosen = "空芯" if r["part"].startswith("air core") else r["part"].split(" + ")[0].split(" ")[0]
                check(chosen in row, f"{name} {box}: the part {r['part']!r} in {row}")
            else:
                check("なし" in row, f"{name} {box}: no part")
            for column in ("turns", "tap", "trim_range"):
                if r[column]:
                    check(r[column] in row, f"{name} {box}: {column} {r[column]} in {row}")

        # One A4 page, its text in IPA P Gothic, rendered at 50 dpi.
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        check("Pages:           1" in info and "(A4)" in info, f"{name}: one A4 page: {info}")
        fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
        check("IPAPGothic" in fonts, f"{name}: the text is set in IPA P Gothic: {fonts}")
        png = os.path.join(tmp, circuit)
        render = subprocess.run(["pdftoppm", "-r", "50", "-png", "-singlefile", pdf, png], capture_output=True, text=True)
        check(render.returncode == 0 and render.stderr == "", f"{name}: pdftoppm renders it: {render.stderr!r}")
        with open(png + ".png", "rb") as f:
            header = f.read(24)
        width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
        check((width, height) in ((413, 585), (414, 585), (413, 584)), f"{name}: A4 at 50 dpi, not {width} x {height}")

    # The parts list is set at 8 points at least, within the page's margins
    # (its cells wrapped, its notes under it where they do not fit beside),
    # over a sheet of every calculator, each with its widest notes (parts
    # that cannot be made, self-resonant, below the strays), and of both
    # designers. pdftotext's word box is as tall as the word's font is large.
    # The title is whole.
    TABLES = [
        ["--circuit", "ladder5", "constant-k", "435", "8.7", "50"],
        ["--circuit", "ladder5", "butterworth", "435", "8.7", "50"],
        ["--circuit", "ladder5", "chebyshev", "435", "8.7", "50"],
        ["--circuit", "ladder3", "bessel", "145", "29", "75"],
        ["--circuit", "pair", "gaussian", "50", "1", "50"],
        ["--circuit", "coupled3", "gaussian", "435", "8.7", "50"],
        ["notch", "435", "8.7", "17.4", "50"],
        ["band-stop", "2.9", "145", "50"],
        ["band-stop", "1", "10", "50"],
        ["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "8", "--response", "chebyshev", "--end", "tap"],
        ["coupled", "--f0", "14", "--bw", "0.5", "--r", "50", "--order", "6", "--end", "divider", "--coil-core", "T-50-6",
         "--coil-turns", "15", "--coil-q", "150"],
        ["ladder", "--kind", "lowpass", "--response", "butterworth", "--order", "3", "--fc", "150", "--r", "500"],
        ["ladder", "--kind", "bandstop", "--response", "elliptic", "--order", "5", "--f0", "100", "--bw", "30",
         "--r", "50"],
        ["ladder", "--kind", "highpass", "--response", "chebyshev", "--order", "7", "--fc", "1.8", "--r", "50"],
    ]
    for args in TABLES:
        name = " ".join(args)
        pdf = os.path.join(tmp, "table.pdf")
        run = sheet(args, pdf)
        check(run.returncode == 0, f"{name}: exit status {run.returncode}, {run.stderr!r}")
        if run.returncode != 0:
            continue
        table = parts_table_words(pdf)
        check(len(table) > 20, f"{name}: a parts list of {len(table)} words")
        small = [w for w in table if w[4] - w[2] < 8 - 0.01]
        check(not small, f"{name}: the parts list at 8 points at least, not {small[:3]}")
        outside = [w for w in table if w[1] < PAGE_LEFT - 0.5 or w[3] > PAGE_RIGHT + 0.5]
        check(not outside, f"{name}: the parts list within the margins, not {outside[:3]}")
        title = re.search(r"Title:\s*(.*)", subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                                                            check=True).stdout).group(1).split()
        first = subprocess.run(["pdftotext", "-layout", "-l", "1", pdf, "-"], capture_output=True, text=True,
                               check=True).stdout.splitlines()[:2]
        check(" ".join(title) in " ".join(" ".join(first).split()), f"{name}: the whole title {title} in {first}")

    # The parts' Q: the curves drawn with it, and the loss stated under the
    # plot: at f0 the loss the coupled designer predicts for its coil Q, and
    # for a calculator's circuit the loss lcfilter-cli --response gives
    # there with the same Q; without a Q the plot says ∞ for both and no loss.
    # The Q and the values in the words of every other legend and file.
    def loss_line(pdf):
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
        line = next((l for l in text.splitlines() if "での損失" in l or "最小損失" in l), "")
        found = re.search(r"設計値 ([\d.]+) dB(?:、部品値 ([\d.]+) dB)?", line)
        return text, line, (float(found.group(1)), found.group(2) and float(found.group(2))) if found else None

    coupled = ["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "3", "--coil-q", "100"]
    predicted = json.loads(subprocess.run([CLI, "--json", *coupled], capture_output=True, text=True,
                                          check=True).stdout)["facts"]["loss_db"]
    pdf = os.path.join(tmp, "lossy.pdf")
    check(sheet(coupled, pdf).returncode == 0, "coupled with a coil Q: written")
    text, line, loss = loss_line(pdf)
    check(loss is not None and abs(loss[0] - predicted) <= 0.005 and "f0 7.1 MHz" in line
          and "（コイルQ 100・コンデンサQ ∞）" in line, f"coupled, coil Q 100: the loss {predicted:.2f} dB at f0 in {line!r}")
    check(loss is not None and loss[1] is not None and loss[1] > 0, f"coupled, coil Q 100: the parts' loss in {line!r}")
    check("周波数特性 (設計値, コイルQ 100・コンデンサQ ∞," in text, "coupled, coil Q 100: the plot's heading says its values and Q")

    press = ["--circuit", "coupled3", "butterworth", "10", "1", "50"]
    for q, stated in [(["--coil-q", "80", "--cap-q", "400"], True), ([], False)]:
        pdf = os.path.join(tmp, "lossy-press.pdf")
        check(sheet(q + press, pdf).returncode == 0, f"{q}: written")
        text, line, loss = loss_line(pdf)
        if not stated:
            check(loss is None and "周波数特性 (設計値, コイルQ ∞・コンデンサQ ∞," in text, f"lossless: no loss stated, {line!r}")
            continue
        response = subprocess.run([CLI, "--response", *q, "--from", "9", "--to", "10", "--points", "2",
                                   "butterworth", "10", "1", "50"], capture_output=True, text=True, check=True).stdout
        at_f0 = next(r for r in csv.DictReader(io.StringIO(response)) if r["circuit"] == "coupled3" and r["MHz"] == "10")
        check(loss is not None and abs(loss[0] + float(at_f0["S21_dB"])) <= 0.005,
              f"{q}: the loss at f0 {-float(at_f0['S21_dB']):.2f} dB in {line!r}")
        check("（コイルQ 80・コンデンサQ 400）" in line and "周波数特性 (設計値, コイルQ 80・コンデンサQ 400," in text,
              f"{q}: both Qs said in the loss {line!r} and the heading")

    # The tuning steps' finished filter with the parts' Q: the loss stated
    # under the plot, not the lossless filter's.
    for args in (["--circuit", "ladder5", "--coil-q", "150", "butterworth", "7.1", "0.3", "50"],
                 ["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "3", "--coil-q", "150"]):
        pdf = os.path.join(tmp, "finished.pdf")
        check(sheet(args, pdf).returncode == 0, f"{args}: written")
        text, line, loss = loss_line(pdf)
        finished = re.search(r"完成: この周波数で S21 (-[\d.]+) dB", text)
        check(loss is not None and finished is not None and abs(float(finished.group(1)) + loss[0]) < 0.006
              and loss[0] > 1, f"{args}: the finished step {finished and finished.group(0)!r} against {line!r}")

    # The tuning steps: the targets --tuning prints, to 4 decimals, each
    # resonator's capacitor named with its box; a circuit whose steps do
    # not fit below its parts gets a second page for them.
    pdf = os.path.join(tmp, "tuned.pdf")
    check(sheet(["--circuit", "coupled3", "butterworth", "10", "1", "50"], pdf).returncode == 0, "tuned: written")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    steps = list(csv.DictReader(io.StringIO(subprocess.run([CLI, "--tuning", "butterworth", "10", "1", "50"],
                                                           capture_output=True, text=True, check=True).stdout)))
    mine = [r for r in steps if r["circuit"] == "coupled3"]
    check(len(mine) > 3 and "調整手順" in text, "tuned: a section of steps")
    for r in mine:
        check(f"{float(r['target_MHz']):.4f}" in text, f"tuned: step {r['step']} at {r['target_MHz']} MHz")
        if r["target_delay_ns"]:
            check(f"{float(r['target_delay_ns']):.1f}" in text, f"tuned: step {r['step']}'s delay {r['target_delay_ns']} ns")
    pdf = os.path.join(tmp, "eight.pdf")
    run = sheet(["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "8", "--response", "chebyshev",
                 "--end", "tap"], pdf)
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout if run.returncode == 0 else ""
    second = subprocess.run(["pdftotext", "-f", "2", "-l", "2", pdf, "-"], capture_output=True, text=True).stdout \
        if run.returncode == 0 else ""
    check("Pages:           2" in info and "（続き）" in second and "調整手順" in second,
          f"eight resonators: the steps on a second page: {info!r}")

    # The tolerance band: the spread of S21 shaded on the plot (its own
    # colour, found in the rendered page) and the tolerances stated under
    # it; without the options, neither.
    def band_pixels(pdf):
        """The pixels of the band's colour at 50 dpi (raw PPM)."""
        out = subprocess.run(["pdftoppm", "-r", "50", "-singlefile", pdf], capture_output=True, check=True).stdout
        fields, at = [], 0
        while len(fields) < 4:  # P6, width, height, maxval
            while out[at:at + 1].isspace():
                at += 1
            end = at
            while not out[end:end + 1].isspace():
                end += 1
            fields.append(out[at:end])
            at = end
        pixels = out[at + 1:]
        return sum(1 for i in range(0, len(pixels), 3)
                   if abs(pixels[i] - 0xc6) <= 4 and abs(pixels[i + 1] - 0xd6) <= 4 and abs(pixels[i + 2] - 0xf2) <= 4)

    for name, words in [("ladder3", ["--circuit", "ladder3", "butterworth", "10", "1", "50"]),
                        ("coupled", ["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "5"])]:
        plain, banded = os.path.join(tmp, name + "-plain.pdf"), os.path.join(tmp, name + "-band.pdf")
        tolerance = ["--cap-tol", "5", "--coil-tol", "2", "--samples", "200", "--seed", "3"]
        check(sheet(words, plain).returncode == 0, f"{name}: written without a band")
        run = sheet(tolerance + words, banded)
        check(run.returncode == 0, f"{name} with a band: status {run.returncode}, {run.stderr!r}")
        if run.returncode != 0:
            continue
        with_text, without_text = (subprocess.run(["pdftotext", "-layout", f, "-"], capture_output=True, text=True,
                                                  check=True).stdout for f in (banded, plain))
        check("許容差 コンデンサ ±5 %、コイル ±2 %" in with_text and "200 回、シード 3" in with_text
              and "S21 ばらつき 10〜90 %" in with_text, f"{name}: the tolerances stated under the plot")
        check("許容差" not in without_text and "ばらつき" not in without_text, f"{name}: no band asked, none stated")
        shaded, unshaded = band_pixels(banded), band_pixels(plain)
        check(shaded > 300 and unshaded == 0, f"{name}: the band shaded on the plot: {shaded} pixels, {unshaded} without")

    # The coil the user winds is the parts' coil: each resonator's row
    # names that core (or 空芯 with its length), those turns and the wire
    # that fits, not the coil the parts list would choose for 1.96 uH alone
    # (24 turns on T-25-2). Air: 20 turns of 0.8 mm (0.86 mm over the
    # enamel) close-wound are 17.2 mm long.
    for core, part, more in [("T-50-2", "T-50-2", ["0.8"]), ("air", "空芯", ["0.8", "17.2"])]:
        name = f"wound on {core}"
        pdf = os.path.join(tmp, f"wound-{core}.pdf")
        run = sheet(["coupled", "--f0", "7.1", "--bw", "0.3", "--r", "50", "--order", "3",
                     "--coil-core", core, "--coil-turns", "20"], pdf)
        check(run.returncode == 0, f"{name}: exit status {run.returncode}, stderr {run.stderr!r}")
        if run.returncode != 0:
            continue
        lines = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        check(any(f"--coil-core {core}" in l for l in lines[:4]), f"{name}: the inputs name the winding")
        table = lines[next((i for i, l in enumerate(lines) if l.strip() == "部品表"), len(lines)):]
        for box in ("L1", "L2", "L3"):
            row = next((l.split() for l in table if l.split() and l.split()[-1] == box), [])
            check(part in row and "20" in row and all(m in row for m in more),
                  f"{name} {box}: {part}, 20 turns, {more} in {row}")

    # A coupled band beyond the designer's promise: written (status 0), with
    # lcfilter-cli's warning on stderr and the reason beside the verdict;
    # within the promise, neither.
    for bw, said in [("4.2", "42"), ("1", None)]:
        pdf = os.path.join(tmp, f"wide-{bw}.pdf")
        args = ["coupled", "--f0", "10", "--bw", bw, "--r", "50", "--order", "3"]
        run = sheet(args, pdf)
        cli_err = subprocess.run([CLI, *args], capture_output=True, text=True).stderr
        check(run.returncode == 0, f"coupled --bw {bw}: exit status {run.returncode}, stderr {run.stderr!r}")
        if run.returncode != 0:
            continue
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
        verdict = next((l.strip() for l in text.splitlines() if l.strip().startswith("判定:")), "")
        if said:
            warning = f"warning: band {said} % of f0: beyond the designer's promise (up to 10 %)"
            check(f"lcfilter: {warning}" in run.stderr and f"lcfilter-cli: {warning}" in cli_err,
                  f"coupled --bw {bw}: the warning on stderr, as lcfilter-cli's: {run.stderr!r} / {cli_err!r}")
            check(f"帯域幅が中心周波数の {said} % です" in verdict, f"coupled --bw {bw}: the verdict says why: {verdict!r}")
        else:
            check("warning" not in run.stderr and "帯域幅" not in verdict,
                  f"coupled --bw {bw}: no warning: {run.stderr!r}, {verdict!r}")

    # Wrong usage: a line on stderr, status 2, no file.
    WRONG = [
        (["butterworth", "10", "1", "50"], "--circuit"),                     # five circuits, none named
        (["--circuit", "notch", "butterworth", "10", "1", "50"], "ladder2"),  # not among them: they are named
        (["--circuit", "ladder2", "elliptic", "10", "1", "50"], "elliptic"),
        (["--circuit", "ladder2", "butterworth", "10", "1"], "reads 3 texts"),
        (["--circuit", "ladder2", "--core", "air", "butterworth", "10", "1", "50"], "--core"),
        (["--circuit"], "needs a value"),
        (["--circuit", "ladder2", "--cap-tol", "-5", "butterworth", "10", "1", "50"], "--cap-tol"),
        (["--circuit", "ladder2", "--samples", "0", "butterworth", "10", "1", "50"], "--samples"),
    ]
    for args, says in WRONG:
        pdf = os.path.join(tmp, "wrong.pdf")
        run = sheet(args, pdf)
        check(run.returncode == 2, f"{args}: status 2, not {run.returncode}")
        check(says in run.stderr and "usage: lcfilter --sheet" in run.stderr, f"{args}: says {says!r}: {run.stderr!r}")
        check(not os.path.exists(pdf), f"{args}: no file")
    run = subprocess.run([LCFILTER, "--sheet"], capture_output=True, text=True)
    check(run.returncode == 2 and "--sheet needs a value" in run.stderr, f"--sheet alone: {run.returncode} {run.stderr!r}")

    # A press the input check refuses: its warnings, status 1, no file.
    pdf = os.path.join(tmp, "refused.pdf")
    run = sheet(["--circuit", "ladder2", "butterworth", "10", "20", "50"], pdf)
    expected = subprocess.run([CLI, "butterworth", "10", "20", "50"], capture_output=True, text=True).stderr
    check(run.returncode == 1 and expected and expected in run.stderr,
          f"refused press: status {run.returncode}, stderr {run.stderr!r}, the window's words {expected!r}")
    check(not os.path.exists(pdf), "refused press: no file")

    # A file that cannot be written: status 3.
    run = sheet(["--circuit", "ladder2", "butterworth", "10", "1", "50"], os.path.join(tmp, "no", "such.pdf"))
    check(run.returncode == 3 and "cannot be written" in run.stderr, f"unwritable file: {run.returncode} {run.stderr!r}")

print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
