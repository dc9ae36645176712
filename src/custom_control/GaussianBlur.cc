#include "custom_control/GaussianBlur.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Why by hand: no library on this system blurs fast enough for a paint
// path. pixman's separable convolution filter costs O(sigma) per pixel and
// took seconds for one window-sized blur at sigma 10; cairo has no blur.
//
// Method: a Gaussian is approximated by box filters in a row (the classic
// box blur: their cascade converges on the Gaussian, and each box costs the
// same whatever its width, thanks to running sums). On a hard edge three
// boxes, the usual choice, come within about 2/255 of a true Gaussian at
// their best widths, four within about 1.5/255; with rounding on top only
// four keep every pixel safely within 3/255, so four are used. The widths are picked so their variances
// add up to sigma^2 as closely as integers allow, even widths included (an
// even box is centred half a pixel off, so even widths come in pairs leaning
// opposite ways). The boxes run as one cascade over the pixels with integer
// sums; after the second box the sums are brought back to 8 fractional bits,
// so nothing overflows 32 bits up to kMaxBlurSigma and nothing is rounded
// to whole levels between boxes. Below kDirectSigma boxes are too coarse to
// match a Gaussian, and the exact kernel is cheap, so it is applied
// directly.
//
// Both directions use one kernel that walks down "steps" (rows for the
// vertical pass, columns for the horizontal one) over a block of 64 byte
// lanes: the vertical pass takes 64 bytes of each row (a cache line), the
// horizontal pass first transposes 16 rows of pixels (64 rows of a mask)
// into such a block. The lanes run in 8-wide vectors; the kernels are
// compiled twice, for AVX2 where the processor has it and for any x86-64.

namespace gaussian_blur {
namespace {

constexpr float kDirectSigma = 4.0f;
constexpr int kBlockLanes = 64;
constexpr int kVectorLanes = 8;
constexpr int kVectors = kBlockLanes / kVectorLanes;

// Eight lanes. Only 4-byte aligned: their buffers come from std::vector,
// and unaligned loads cost nothing extra on current processors.
typedef uint32_t U32x8 __attribute__((vector_size(32), aligned(4)));
typedef int32_t I32x8 __attribute__((vector_size(32), aligned(4)));
typedef float F32x8 __attribute__((vector_size(32), aligned(4)));
typedef uint8_t U8x8 __attribute__((vector_size(8), aligned(1)));

// The helpers below pass vectors by value; they are internal and inlined,
// so the note that such calls differ between AVX and older code does not
// apply.
#pragma GCC diagnostic ignored "-Wpsabi"

constexpr int kBoxes = 4;

// How one direction is filtered.
struct Plan {
  bool direct = false;
  // Direct: weights[k] for offsets -k and +k, k = 0..radius.
  int radius = 0;
  std::vector<float> weights;
  // Boxes: width, and how many pixels each reaches before (l) and after (r)
  // the output pixel.
  int w[kBoxes] = {};
  int l[kBoxes] = {};
  int r[kBoxes] = {};
  // Sums of the first two boxes x mid >> 16: their average with 8
  // fractional bits.
  uint32_t mid = 0;
  float inv = 1.0f;  // 1 / (256 w2 w3): the last two boxes' sum to levels
};

Plan MakePlan(float sigma) {
  Plan plan;
  if (sigma < kDirectSigma) {
    plan.direct = true;
    plan.radius = static_cast<int>(std::ceil(3.0f * sigma));
    plan.weights.resize(plan.radius + 1);
    double total = 0;
    for (int k = 0; k <= plan.radius; ++k) {
      plan.weights[k] = static_cast<float>(std::exp(-0.5 * k * k / (double(sigma) * sigma)));
      total += (k == 0 ? 1 : 2) * double(plan.weights[k]);
    }
    for (float& weight : plan.weights) weight = static_cast<float>(weight / total);
    return plan;
  }
  // Each box carries a quarter of the variance: (w^2 - 1) / 12 = sigma^2 / 4.
  // The cascade's shoulders are fuller than the Gaussian's; it comes closest
  // (half the worst error on a hard edge) when its variance is 3.5 % below
  // the Gaussian's.
  const double variance = 0.965 * sigma * sigma;
  const int base = static_cast<int>(std::sqrt(3.0 * variance + 1.0));
  const int low = std::max(1, base - 2), high = base + 2;
  double best_error = 1e30;
  int best_spread = 1 << 30;
  int w[kBoxes];
  for (w[0] = low; w[0] <= high; ++w[0])
    for (w[1] = w[0]; w[1] <= high; ++w[1])
      for (w[2] = w[1]; w[2] <= high; ++w[2])
        for (w[3] = w[2]; w[3] <= high; ++w[3]) {
          int evens = 0;
          double sum = 0;
          for (int width : w) {
            evens += width % 2 == 0;
            sum += (double(width) * width - 1.0) / 12.0;
          }
          if (evens % 2 != 0) continue;
          const double error = std::abs(sum - variance);
          if (error < best_error - 1e-9 || (error < best_error + 1e-9 && w[3] - w[0] < best_spread)) {
            best_error = error;
            best_spread = w[3] - w[0];
            std::copy(w, w + kBoxes, plan.w);
          }
        }
  bool lean_left = true;
  for (int i = 0; i < kBoxes; ++i) {
    const int width = plan.w[i];
    if (width % 2) {
      plan.l[i] = (width - 1) / 2;
    } else {
      plan.l[i] = lean_left ? width / 2 : width / 2 - 1;
      lean_left = !lean_left;
    }
    plan.r[i] = width - 1 - plan.l[i];
  }
  plan.mid = static_cast<uint32_t>((uint64_t{1} << 24) / (uint64_t(plan.w[0]) * plan.w[1]));
  plan.inv = static_cast<float>(1.0 / (256.0 * plan.w[2] * plan.w[3]));
  return plan;
}

inline int Clamp(int value, int last) {
  return value < 0 ? 0 : value > last ? last : value;
}

namespace generic {

inline U32x8 Load(const uint8_t* p) {
  U8x8 bytes;
  std::memcpy(&bytes, p, sizeof(bytes));
  return __builtin_convertvector(bytes, U32x8);
}

// Rounds 0..255.5 to the nearest byte.
inline void StoreRounded(uint8_t* p, const F32x8& value) {
  const U8x8 bytes = __builtin_convertvector(__builtin_convertvector(value + 0.5f, I32x8), U8x8);
  std::memcpy(p, &bytes, sizeof(bytes));
}

inline F32x8 LoadFloat(const uint8_t* p) {
  return __builtin_convertvector(reinterpret_cast<I32x8>(Load(p)), F32x8);
}

#include "custom_control/GaussianBlurKernels.inc"

}  // namespace generic

// The compiler widens and narrows bytes lane by lane on its own; these use
// the processor's single instructions for it.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {

inline U32x8 Load(const uint8_t* p) {
  return reinterpret_cast<U32x8>(
      _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}

inline void StoreRounded(uint8_t* p, const F32x8& value) {
  const __m256i lanes = _mm256_cvttps_epi32(reinterpret_cast<__m256>(value + 0.5f));
  const __m256i words = _mm256_packus_epi32(lanes, lanes);
  const __m256i bytes = _mm256_packus_epi16(words, words);
  const uint32_t low = static_cast<uint32_t>(_mm256_cvtsi256_si32(bytes));
  const uint32_t high = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1)));
  std::memcpy(p, &low, 4);
  std::memcpy(p + 4, &high, 4);
}

inline F32x8 LoadFloat(const uint8_t* p) {
  return reinterpret_cast<F32x8>(_mm256_cvtepi32_ps(reinterpret_cast<__m256i>(Load(p))));
}

#include "custom_control/GaussianBlurKernels.inc"

}  // namespace avx2
#pragma GCC pop_options

// Blocks and rings, made once per pass (not per row or block).
class Pass {
 public:
  Pass(float sigma, int steps) : plan_(MakePlan(sigma)), steps_(steps) {
    in_.resize(size_t(steps) * kBlockLanes);
    out_.resize(size_t(steps) * kBlockLanes);
    if (!plan_.direct) {
      for (int k = 1; k < kBoxes; ++k) {
        ring_storage_[k - 1].resize(size_t(plan_.w[k]) * kVectors * sizeof(U32x8));
        rings_[k - 1] = reinterpret_cast<U32x8*>(ring_storage_[k - 1].data());
      }
    }
  }

  uint8_t* in(int step) { return in_.data() + size_t(step) * kBlockLanes; }
  const uint8_t* out(int step) const { return out_.data() + size_t(step) * kBlockLanes; }

  void Run() {
    static const bool kHasAvx2 = __builtin_cpu_supports("avx2");
    if (plan_.direct) {
      (kHasAvx2 ? avx2::DirectKernel : generic::DirectKernel)(in_.data(), steps_, out_.data(),
                                                              plan_);
    } else {
      (kHasAvx2 ? avx2::BoxCascade : generic::BoxCascade)(in_.data(), steps_, out_.data(), plan_,
                                                          rings_);
    }
  }

 private:
  Plan plan_;
  int steps_;
  std::vector<uint8_t> in_;
  std::vector<uint8_t> out_;
  std::vector<uint8_t> ring_storage_[kBoxes - 1];
  U32x8* rings_[kBoxes - 1] = {};
};

// Down the columns: 64 bytes of every row at a time.
void VerticalPass(uint8_t* base, int stride, int row_bytes, int rows, float sigma) {
  Pass pass(sigma, rows);
  for (int lane0 = 0; lane0 < row_bytes; lane0 += kBlockLanes) {
    const size_t n = std::min(kBlockLanes, row_bytes - lane0);
    for (int y = 0; y < rows; ++y) std::memcpy(pass.in(y), base + size_t(y) * stride + lane0, n);
    pass.Run();
    for (int y = 0; y < rows; ++y) std::memcpy(base + size_t(y) * stride + lane0, pass.out(y), n);
  }
}

// Along the rows: 64 / bpp rows at a time, transposed so that columns become
// steps.
template <int kBpp>
void HorizontalPass(uint8_t* base, int stride, int width, int rows, float sigma) {
  constexpr int kRowsPerBlock = kBlockLanes / kBpp;
  Pass pass(sigma, width);
  for (int row0 = 0; row0 < rows; row0 += kRowsPerBlock) {
    const int n = std::min(kRowsPerBlock, rows - row0);
    for (int r = 0; r < n; ++r) {
      const uint8_t* line = base + size_t(row0 + r) * stride;
      for (int x = 0; x < width; ++x) std::memcpy(pass.in(x) + r * kBpp, line + x * kBpp, kBpp);
    }
    pass.Run();
    for (int r = 0; r < n; ++r) {
      uint8_t* line = base + size_t(row0 + r) * stride;
      for (int x = 0; x < width; ++x) std::memcpy(line + x * kBpp, pass.out(x) + r * kBpp, kBpp);
    }
  }
}

bool Usable(const void* pixels, int width, int height, int stride, int bpp) {
  return pixels && width > 0 && height > 0 && stride >= int64_t{width} * bpp;
}

}  // namespace

float ClampSigma(float sigma) {
  if (!(sigma > 0.0f)) return 0.0f;  // NaN too
  return std::min(sigma, kMaxBlurSigma);
}

int BlurMargin(float sigma) {
  return static_cast<int>(std::ceil(3.0f * ClampSigma(sigma)));
}

float RadiusToSigma(float radius) {
  return radius > 0.0f ? 0.57735f * radius + 0.5f : 0.0f;
}

void BlurArgb32(uint32_t* pixels, int width, int height, int stride, float sigma_x,
                float sigma_y) {
  if (!Usable(pixels, width, height, stride, 4)) return;
  auto* base = reinterpret_cast<uint8_t*>(pixels);
  sigma_x = ClampSigma(sigma_x);
  sigma_y = ClampSigma(sigma_y);
  if (sigma_x > 0) HorizontalPass<4>(base, stride, width, height, sigma_x);
  if (sigma_y > 0) VerticalPass(base, stride, width * 4, height, sigma_y);
}

void BlurA8(uint8_t* mask, int width, int height, int stride, float sigma, MaskBlurStyle style) {
  if (!Usable(mask, width, height, stride, 1)) return;
  sigma = ClampSigma(sigma);
  if (sigma <= 0) {
    if (style == MaskBlurStyle::kOuter) {
      // Nothing spreads outside the shape.
      for (int y = 0; y < height; ++y) std::memset(mask + size_t(y) * stride, 0, width);
    }
    return;
  }
  std::vector<uint8_t> shape;
  if (style == MaskBlurStyle::kOuter) {
    shape.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
      std::memcpy(shape.data() + size_t(y) * width, mask + size_t(y) * stride, width);
  }
  HorizontalPass<1>(mask, stride, width, height, sigma);
  VerticalPass(mask, stride, width, height, sigma);
  if (style == MaskBlurStyle::kOuter) {
    for (int y = 0; y < height; ++y) {
      uint8_t* line = mask + size_t(y) * stride;
      const uint8_t* inside = shape.data() + size_t(y) * width;
      for (int x = 0; x < width; ++x)
        line[x] = static_cast<uint8_t>((line[x] * (255 - inside[x]) + 127) / 255);
    }
  }
}

}  // namespace gaussian_blur
