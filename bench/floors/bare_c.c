/* Floor: a process that starts and ends, nothing more. */
int main(void) {
    return 0;
}
