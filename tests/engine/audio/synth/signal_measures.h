#pragma once
// Measurements on rendered clips for the tests: level, tone at a frequency, brightness.
#include <algorithm>
#include <cmath>
#include <complex>
#include <span>
#include <vector>

namespace engine::test {

inline constexpr double kRate = 44100;

inline double Rms(std::span<const float> x) {
  if (x.empty()) return 0;
  double s = 0;
  for (float v : x) s += double(v) * v;
  return std::sqrt(s / static_cast<double>(x.size()));
}

// Power of the signal at one frequency (Goertzel), normalised so a full-scale sine gives about 0.25.
inline double ToneAt(std::span<const float> x, double hz) {
  double w = 2 * M_PI * hz / kRate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double p = s1 * s1 + s2 * s2 - c * s1 * s2;
  return p / (static_cast<double>(x.size()) * static_cast<double>(x.size()));
}

inline void Fft(std::vector<std::complex<double>>& a) {
  size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> wl = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= wl) {
        auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Energy-weighted mean frequency over 2048-sample frames: where the sound's energy sits.
inline double SpectralCentroid(std::span<const float> x) {
  const size_t n = 2048;
  double weighted = 0, total = 0;
  for (size_t start = 0; start + n <= x.size(); start += n / 2) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / n));
    Fft(a);
    for (size_t k = 1; k < n / 2; ++k) {
      double p = std::norm(a[k]);
      weighted += p * static_cast<double>(k) * kRate / n;
      total += p;
    }
  }
  return total > 0 ? weighted / total : 0;
}

inline double ZeroCrossingRate(std::span<const float> x) {
  size_t z = 0;
  for (size_t i = 1; i < x.size(); ++i) z += (x[i - 1] < 0) != (x[i] < 0);
  return x.size() > 1 ? static_cast<double>(z) / static_cast<double>(x.size() - 1) * kRate : 0;
}

// The q-quantile of |x[i+1] - x[i]|: how big a step between neighbours is normal in this clip.
inline double StepQuantile(std::span<const float> x, double q) {
  std::vector<float> d;
  for (size_t i = 1; i < x.size(); ++i) d.push_back(std::abs(x[i] - x[i - 1]));
  if (d.empty()) return 0;
  size_t k = std::min(d.size() - 1, static_cast<size_t>(q * static_cast<double>(d.size())));
  std::nth_element(d.begin(), d.begin() + k, d.end());
  return d[k];
}

}  // namespace engine::test
