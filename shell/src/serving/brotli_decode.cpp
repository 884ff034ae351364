/*
 * Decompresses one whole Brotli stream held in memory into a string, through the streaming decoder
 * with output buffers that the library owns. The decoder sits in a unique_ptr with a deleter, so
 * every return path destroys it. Each decode call is followed by draining its output, and the
 * result code then decides whether to loop, return the text or fail.
 */
#include "serving/brotli_decode.h"

#include <brotli/decode.h>

#include <memory>

namespace fernholt::serving {

namespace {

struct decoder_deleter {
  void operator()(BrotliDecoderState* decoder) const { BrotliDecoderDestroyInstance(decoder); }
};

void take_output(BrotliDecoderState* decoder, std::string& out) {
  while (BrotliDecoderHasMoreOutput(decoder) == BROTLI_TRUE) {
    std::size_t size = 0;
    const std::uint8_t* chunk = BrotliDecoderTakeOutput(decoder, &size);
    out.append(reinterpret_cast<const char*>(chunk), size);
  }
}

}  // namespace

result<std::string> brotli_decompress(std::span<const std::uint8_t> compressed) {
  const std::unique_ptr<BrotliDecoderState, decoder_deleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) {
    return error{"brotli: cannot create a decoder"};
  }
  std::string out;
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  for (;;) {
    // With no output buffer of our own the decoder keeps the output and hands it over through
    // BrotliDecoderTakeOutput, which spares guessing the decompressed size up front.
    std::size_t available_out = 0;
    const BrotliDecoderResult state = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
    // Output is drained before the switch so that the last chunk is kept on success, and so that
    // the decoder has room again before looping on NEEDS_MORE_OUTPUT.
    take_output(decoder.get(), out);
    switch (state) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Success with input left over means the stream ended before the span did.
        if (available_in != 0) {
          return error{"brotli: stray bytes after the end of the stream"};
        }
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      // The whole span is handed over at once, so a request for more input means the data ended
      // mid-stream.
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        return error{"brotli: the stream is truncated"};
      case BROTLI_DECODER_RESULT_ERROR:
        return error{std::string("brotli: ") +
                     BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get()))};
    }
  }
}

}  // namespace fernholt::serving
