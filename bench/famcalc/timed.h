// Statements of the benchmark queries: timed(what, n, work) runs work and
// prints what, the size parameter n and milliseconds on standard error.
auto timed = [](const char* what, int n, auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - start;
  std::cerr << what << " " << n << " " << spent.count() << std::endl;
};
