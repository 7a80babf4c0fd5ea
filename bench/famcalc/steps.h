// Statements of the benchmark queries: timed(what, n, work) runs work and
// prints what, the size parameter n and milliseconds on standard error.
auto timed = [](const char* what, int n, auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - start;
  std::cerr << what << " " << n << " " << spent.count() << std::endl;
};
// The steps on two families of 2^k products, half of them shared: PLUS of
// the two, isEqual of the first and its copy, listProducts of the first.
auto timeSumSteps = [&](int k, const FAMILY& a, const FAMILY& b) {
  const FAMILY copy = a;
  FAMILY result;
  timed("PLUS", k, [&] { result = PLUS(a, b); });
  if (size(result) != 3 * (1 << (k - 1))) std::cerr << "PLUS: wrong size" << std::endl;
  bool equal = false;
  timed("isEqual", k, [&] { equal = isEqual(a, copy); });
  if (!equal) std::cerr << "isEqual: wrong" << std::endl;
  timed("listProducts", k, [&] { listProducts(a); });
};
