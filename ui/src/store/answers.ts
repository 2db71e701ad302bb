/** Numbers calls that overlap and may take seconds, so that a slow answer never takes the place of a newer one. */
export class NewestAnswer {
  private asked = 0;
  private shown = 0;

  /** The number of a call that begins now. */
  ask(): number {
    return ++this.asked;
  }

  /** Whether the answer to call `call` is newer than what shows. If so, from now on it is what shows. */
  shows(call: number): boolean {
    if (call <= this.shown) return false;
    this.shown = call;
    return true;
  }

  /** What shows was changed here, and knows more than any answer that is on its way. */
  overtake(): void {
    this.shown = this.asked;
  }
}
