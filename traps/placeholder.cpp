// The notch band-pass and band-reject calculators live here.
