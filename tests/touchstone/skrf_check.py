#!/usr/bin/env python3
"""Touchstone files against scikit-rf, a library written apart from ours.

  skrf_check.py LCFILTER-CLI TOUCHSTONE-PROBE

(a) scikit-rf reads what we write: lcfilter-cli --touchstone (version 1.1)
    and a circuit with unequal ends (version 2.0, from the probe), the same
    frequencies and S-parameters to 1e-12, and the S-matrix of a lossless
    circuit unitary (which pins S22's phase, not just its size). A version 1
    two-port with noise data: both read the same network data, and take the
    same lines for noise.
(b) We read what scikit-rf writes: RI, MA and DB; Hz, kHz, MHz and GHz;
    one and two ports, with S12 unlike S21 so that an order mixed up shows.
    scikit-rf 0.15 writes version 1 only.
"""
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
    import skrf as rf
    from skrf.io.touchstone import Touchstone
except ImportError as e:  # the test command installs python3-scikit-rf
    print(f"SKIPPED: scikit-rf cannot be imported ({e}); install python3-scikit-rf")
    sys.exit(77)

cli, probe = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def close(a, b, rel=1e-12):
    """Equal to `rel` of the larger size, element by element."""
    a, b = np.asarray(a), np.asarray(b)
    scale = np.maximum(np.maximum(abs(a), abs(b)), 1e-300)
    return a.shape == b.shape and bool(np.all(abs(a - b) <= rel * scale))


def probe_read(text):
    """The probe's print-out: ports, references, frequencies, S as [f, 2, 2] (S[f, i, j] = Sij)."""
    lines = text.split("\n")
    ports = int(lines[0].split()[1])
    reference = [float(v) for v in lines[1].split()[1:]]
    rows = np.array([[float(v) for v in line.split()] for line in lines[2:] if line.strip()])
    values = rows[:, 1::2] + 1j * rows[:, 2::2]
    s = np.zeros((len(rows), ports, ports), dtype=complex)
    s[:, 0, 0] = values[:, 0]
    if ports == 2:
        s[:, 1, 0], s[:, 0, 1], s[:, 1, 1] = values[:, 1], values[:, 2], values[:, 3]
    return ports, reference, rows[:, 0], s


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def unitary(s):
    eye = np.eye(s.shape[1])
    return all(np.max(abs(m.conj().T @ m - eye)) < 1e-9 for m in s)


with tempfile.TemporaryDirectory() as tmp:
    # (a) Ours, read by scikit-rf. Version 1.1 from the command line.
    for calc, texts, circuit in [("butterworth", ["10", "1", "50"], "ladder3"),
                                 ("chebyshev", ["7.05", "0.3", "75"], "pair"),
                                 ("notch", ["10", "1", "3", "50"], "notch")]:
        path = os.path.join(tmp, f"{circuit}.s2p")
        with open(path, "w") as f:
            f.write(run(cli, "--touchstone", "--points", "21", "--circuit", circuit, calc, *texts))
        theirs = rf.Network(path)
        _, reference, hz, ours = probe_read(run(probe, "read", path))
        what = f"scikit-rf reads --touchstone {calc} {circuit}"
        check(close(theirs.f, hz) and close(theirs.s, ours), what + ": the numbers we read")
        check(close(theirs.z0[0], reference), what + f": the references {theirs.z0[0]} vs {reference}")
        check(close(theirs.s[:, 0, 1], theirs.s[:, 1, 0]), what + ": S12 = S21")
        check(unitary(theirs.s), what + ": lossless, S unitary")
        # S21 and S11 as --response gives them, in dB to 15 digits (to 1e-12 dB near 0 dB,
        # where the logarithm of a size near 1 keeps fewer digits).
        csv = [line.split(",") for line in run(cli, "--response", "--points", "21", calc, *texts).split("\n")[1:]
               if line.startswith(circuit + ",")]
        mhz = np.array([float(r[1]) for r in csv])
        s21db = np.array([float(r[2]) for r in csv])
        s11db = np.array([float(r[3]) for r in csv])
        check(close(theirs.f, mhz * 1e6), what + ": the frequencies of --response")
        check(np.all(abs(theirs.s_db[:, 1, 0] - s21db) <= 1e-12 * np.maximum(abs(s21db), 1)),
              what + ": S21 dB of --response")
        check(np.all(abs(theirs.s_db[:, 0, 0] - s11db) <= 1e-12 * np.maximum(abs(s11db), 1)),
              what + ": S11 dB of --response")

    # Version 2.0: ports of 50 and 200 ohm.
    path = os.path.join(tmp, "match.s2p")
    ports, reference, hz, computed = probe_read(run(probe, "unequal", path))
    # scikit-rf 0.15 stops at [Two-Port Data Order], which version 2.0 asks of
    # every two-port file, and reads two-port data as S11 S21 S12 S22 in any
    # case: it gets the file without that line (S12 = S21 here, so the order
    # the line gives changes no number; our own reader's tests hold it to both).
    with open(path) as f:
        text = f.read()
    check(text.count("[Two-Port Data Order] 12_21\n") == 1, "version 2.0 states its two-port order")
    path = os.path.join(tmp, "match_for_skrf_0_15.s2p")
    with open(path, "w") as f:
        f.write(text.replace("[Two-Port Data Order] 12_21\n", ""))
    touchstone = Touchstone(path)
    f, s = touchstone.get_sparameter_arrays()
    what = "scikit-rf reads version 2.0 with unequal references"
    check(touchstone.version == "2.0", what + f": version {touchstone.version}")
    check(close(touchstone.reference, [50, 200]) and close(reference, [50, 200]), what + f": {touchstone.reference}")
    check(close(f, hz) and close(s, computed), what + ": the numbers computed")
    check(unitary(s), what + ": lossless, S unitary with power waves of unequal references")
    check(not close(s[:, 1, 1], s[:, 0, 0], 1e-3), what + ": S22 is not S11")

    # Version 1 noise data after a two-port's network data, from a frequency
    # below the last: both read the same frequencies and S-parameters, and
    # scikit-rf takes the same two lines for noise.
    path = os.path.join(tmp, "noisy.s2p")
    with open(path, "w") as f:
        f.write("# MHz S MA R 50\n"
                "1 0.9 -10 0.1 80 0.12 85 0.9 -12\n"
                "2 0.8 -20\n 0.3 70 0.2 75 0.85 -15\n"
                "3 0.7 -30 0.5 60 0.3 65 0.8 -20\n"
                "! noise parameters\n"
                "1.5 1.2 0.5 30 0.3\n"
                "2.5 1.3 0.45 40 0.32\n")
    touchstone = Touchstone(path)
    f, s = touchstone.get_sparameter_arrays()
    _, reference, hz, ours = probe_read(run(probe, "read", path))
    what = "scikit-rf and we read version 1 with noise data"
    check(len(hz) == 3 and close(f, hz) and close(s, ours), what + ": the network data")
    check(touchstone.noise is not None and close(touchstone.noise[:, 0], [1.5, 2.5]), what + ": the noise lines")

    # (b) Theirs, read by us.
    hz = np.linspace(1.5e6, 30e6, 11)
    k = np.arange(len(hz))
    two = np.stack([np.stack([0.3 * np.exp(1j * 0.1 * k) - 0.05, 0.8 * np.exp(-1j * 0.3 * k)], axis=1),
                    np.stack([0.7 * np.exp(-1j * 0.2 * k) + 1e-9j, -0.25 + 0.01j * k], axis=1)], axis=1)
    # two[:, i, j] is S(i+1)(j+1): S12 = 0.8..., S21 = 0.7...
    for ports, s in [(1, two[:, :1, :1]), (2, two)]:
        for unit in ["hz", "khz", "mhz", "ghz"]:
            for form in ["ri", "ma", "db"]:
                freq = rf.Frequency.from_f(hz / {"hz": 1, "khz": 1e3, "mhz": 1e6, "ghz": 1e9}[unit], unit=unit)
                net = rf.Network(frequency=freq, s=s, z0=75, name=f"theirs_{unit}_{form}")
                net.write_touchstone(dir=tmp, form=form)
                path = os.path.join(tmp, f"theirs_{unit}_{form}.s{ports}p")
                what = f"we read scikit-rf's {ports}-port in {unit} {form}"
                try:
                    got_ports, reference, got_hz, got = probe_read(run(probe, "read", path))
                except subprocess.CalledProcessError as e:
                    check(False, what + ": " + e.stderr.strip())
                    continue
                check(got_ports == ports and close(reference, [75, 75]), what + f": ports and references {reference}")
                check(close(got_hz, hz), what + ": the frequencies")
                check(close(got, s), what + ": the S-parameters")

if failures:
    print(f"skrf: {len(failures)} failed")
    sys.exit(1)
print("skrf: all passed")
