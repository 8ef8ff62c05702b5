"""Orrin's city suitcase, open, office clothes spilling out."""

import camp_props

camp_props.suitcase(open_=True)
