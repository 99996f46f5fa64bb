// Linked with the whole of one library of the program and only the libraries it links to:
// building this proves that the library calls nothing in a layer above it.
int main() {
    return 0;
}
